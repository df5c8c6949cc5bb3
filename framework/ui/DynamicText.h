#pragma once
// Places a flag icon and a text side by side, pulled apart symmetrically by `offset` of the
// screen width, whatever the text's length.
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class DynamicText : public platform::Component {
 public:
  platform::Ref<platform::Text> textBox;
  platform::Ref<platform::RectTransform> flag;
  /// A fraction of the screen width.
  float offset = 0.05f;

  /// Lays out the flag and the text for the text's current contents.
  void update() override;
};
