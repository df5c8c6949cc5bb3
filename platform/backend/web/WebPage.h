#pragma once
// The entry points of the page's side of the web backend (WebLibrary.js), called from C++.
// Texts are UTF-8; arrays are read straight from the program's memory during the call.

extern "C" {

// Console: level 0 information, 1 warning, 2 error.
void piperocket_web_log(int level, const char* text);

// Web Audio. `open` answers the context's sample rate, 0 when the page has no Web Audio.
int piperocket_web_audio_open(int deviceFrames, int queueFrames);
int piperocket_web_audio_running();
int piperocket_web_audio_queued_frames();
void piperocket_web_audio_push(const float* samples, int frames);

// The vibration motor: milliseconds on, off, on, ...
int piperocket_web_can_vibrate();
void piperocket_web_vibrate(const int* milliseconds, int count);

// Whether the browser asks for reduced motion (prefers-reduced-motion: reduce).
int piperocket_web_prefers_reduced_motion();

// Where an element's top-left corner is in the page's viewport, in CSS pixels.
void piperocket_web_element_origin(const char* selector, double* left, double* top);

// The safe area's insets from the element's edges in CSS pixels: top, right, bottom, left.
void piperocket_web_safe_area(const char* selector, double* insets);

// Writes the persistent storage back now (it also does after every save by itself).
void piperocket_web_sync_storage();
// Shows a problem that stops the game on the page, over the canvas.
void piperocket_web_show_problem(const char* text);
}
