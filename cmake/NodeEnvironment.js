// Test programs under node see the real environment, as they do on the desktop (emscripten
// otherwise gives them a fixed, made-up one).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
