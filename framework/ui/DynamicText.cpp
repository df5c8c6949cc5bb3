/*
 * Recomputes the whole layout on each update from the text's preferred width, so a changed text
 * moves the flag as well. Nothing moves until both references are set and the text has a rect.
 */
#include "framework/ui/DynamicText.h"

#include "platform/render/Screen.h"

void DynamicText::update() {
  if (!textBox || !flag) return;
  auto* textRect = textBox->sceneObject().getComponent<platform::RectTransform>();
  if (!textRect) return;
  const float width = textBox->preferredWidth();
  const float halfFlag = flag->sizeDelta().x / 2.0f;
  // Half the gap for each side: an offset of 0.05 on a 1000 wide screen gives 25, so the two end
  // up 50 further apart.
  const float pull = offset * static_cast<float>(platform::Screen::width()) / 2.0f;

  // Setting the anchored position first discards the previous update's pull; otherwise the shift
  // would add up frame after frame.
  flag->setAnchoredPosition({halfFlag - width / 2.0f, 0.0f});
  platform::Vector3 flagPosition = flag->position();
  flagPosition.x -= pull;
  flag->setPosition(flagPosition);

  textRect->setAnchoredPosition({halfFlag, 0.0f});
  platform::Vector3 textPosition = textRect->position();
  textPosition.x += pull;
  textRect->setPosition(textPosition);
}
