// The browser's side of the web backend: the console, Web Audio, the vibration motor and the
// persistent storage. Linked with --js-library; the C++ side declares these as extern "C".

mergeInto(LibraryManager.library, {
  // ---- Console ----------------------------------------------------------------------------------

  piperocket_web_log: function (level, text) {
    var line = UTF8ToString(text);
    if (level >= 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.log(line);
  },

  // ---- Web Audio ----------------------------------------------------------------------------------
  // A script processor pulls interleaved stereo frames from a queue the mixer fills once a frame.
  // Browsers start an audio context suspended until the page gets a gesture, so the first tap,
  // click or key resumes it.

  $PiperocketAudio: {
    context: null,
    node: null,
    queue: null,     // Float32Array ring of interleaved stereo samples
    head: 0,         // next sample to play
    count: 0,        // samples waiting
  },

  piperocket_web_audio_open__deps: ['$PiperocketAudio'],
  piperocket_web_audio_open: function (deviceFrames, queueFrames) {
    var Audio = PiperocketAudio;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      Audio.context = new Context();
      Audio.node = Audio.context.createScriptProcessor(deviceFrames, 0, 2);
    } catch (error) {
      console.warn('[audio] Web Audio refused to start: ' + error);
      Audio.context = null;
      return 0;
    }
    Audio.queue = new Float32Array(queueFrames * 2);
    Audio.node.onaudioprocess = function (event) {
      var left = event.outputBuffer.getChannelData(0);
      var right = event.outputBuffer.getChannelData(1);
      var size = Audio.queue.length;
      var frames = left.length;
      var available = Math.min(frames, Audio.count >> 1);
      for (var i = 0; i < available; ++i) {
        left[i] = Audio.queue[Audio.head];
        right[i] = Audio.queue[Audio.head + 1];
        Audio.head = (Audio.head + 2) % size;
      }
      Audio.count -= available * 2;
      for (var j = available; j < frames; ++j) left[j] = right[j] = 0;
    };
    Audio.node.connect(Audio.context.destination);
    var resume = function () {
      if (Audio.context.state !== 'suspended') return;
      Audio.context.resume().then(function () {
        console.log('[audio] Sound started by the first gesture (' + Audio.context.sampleRate + ' Hz)');
      });
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resume, true);
    });
    return Audio.context.sampleRate;
  },

  piperocket_web_audio_running__deps: ['$PiperocketAudio'],
  piperocket_web_audio_running: function () {
    return PiperocketAudio.context !== null && PiperocketAudio.context.state === 'running';
  },

  piperocket_web_audio_queued_frames__deps: ['$PiperocketAudio'],
  piperocket_web_audio_queued_frames: function () { return PiperocketAudio.count >> 1; },

  piperocket_web_audio_push__deps: ['$PiperocketAudio'],
  piperocket_web_audio_push: function (samples, frames) {
    var Audio = PiperocketAudio;
    var size = Audio.queue.length;
    var count = Math.min(frames * 2, size - Audio.count);
    var tail = (Audio.head + Audio.count) % size;
    var source = HEAPF32.subarray(samples >> 2, (samples >> 2) + count);
    for (var i = 0; i < count; ++i) Audio.queue[(tail + i) % size] = source[i];
    Audio.count += count;
  },

  // ---- Vibration ----------------------------------------------------------------------------------

  piperocket_web_can_vibrate: function () {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function';
  },

  piperocket_web_vibrate: function (milliseconds, count) {
    if (typeof navigator.vibrate !== 'function') return;
    var pattern = [];
    for (var i = 0; i < count; ++i) pattern.push(HEAP32[(milliseconds >> 2) + i]);
    try {
      navigator.vibrate(pattern);
    } catch (error) {
      // A page without a user gesture yet may be refused; there is nothing to feel then.
    }
  },

  // ---- Storage and page ---------------------------------------------------------------------------

  piperocket_web_prefers_reduced_motion: function () {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },

  piperocket_web_sync_storage: function () {
    if (Module['piperocketStorage']) Module['piperocketStorage'].sync('pause');
  },

  piperocket_web_element_origin: function (selector, left, top) {
    var element = document.querySelector(UTF8ToString(selector));
    var rect = element ? element.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
  },

  // What the notch, the rounded corners and the home bar take from the canvas's edges, in CSS
  // pixels: the page's env(safe-area-inset-*) (measured on its #safe-area element), less the
  // distance from each edge of the viewport to the canvas, which may stand in from it.
  piperocket_web_safe_area: function (selector, insets) {
    var element = document.querySelector(UTF8ToString(selector));
    var probe = document.getElementById('safe-area');
    var values = [0, 0, 0, 0];
    if (element && probe) {
      var style = getComputedStyle(probe);
      var rect = element.getBoundingClientRect();
      var width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
      var edges = [rect.top, width - rect.right, height - rect.bottom, rect.left];
      var sides = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
      for (var i = 0; i < 4; ++i) {
        var inset = parseFloat(style[sides[i]]) || 0;
        values[i] = Math.max(0, inset - Math.max(0, edges[i]));
      }
    }
    for (var j = 0; j < 4; ++j) HEAPF64[(insets >> 3) + j] = values[j];
  },

  piperocket_web_show_problem: function (text) {
    var message = UTF8ToString(text);
    if (Module['showProblem']) Module['showProblem'](message);
  },
});
