// The page around the game: loading progress, the first tap (browsers start sound only after one),
// the "turn your phone" hint in portrait, and the game paused while that hint covers it.
'use strict';

var Module = (function () {
  var status = document.getElementById('status');
  var message = status.querySelector('.message');
  var bar = status.querySelector('.bar div');
  var canvas = document.getElementById('canvas');
  var portrait = window.matchMedia('(orientation: portrait)');

  function show(text) { message.textContent = text; }

  function fail(text) {
    status.className = 'cover failed';
    status.style.display = 'flex';
    show('The game stopped: ' + text);
  }

  // The first tap starts the sound, and on a phone asks for the whole screen in landscape.
  function start(event) {
    if (event) event.preventDefault();
    status.style.display = 'none';
    status.removeEventListener('pointerup', start);
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.resume) sdl.audioContext.resume();
    var wantsFullscreen = window.matchMedia('(pointer: coarse)').matches;
    if (wantsFullscreen && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({navigationUI: 'hide'}).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
    canvas.focus();
  }

  // Turning to portrait covers the game with the hint: a running level pauses, as when the app is left.
  function followOrientation() {
    if (portrait.matches && Module.calledRun && Module._orvalen_enter_background) Module._orvalen_enter_background();
  }
  if (portrait.addEventListener) portrait.addEventListener('change', followOrientation);
  else portrait.addListener(followOrientation);

  return {
    canvas: canvas,
    arguments: (function () {
      // ?scene=forest starts a world directly, as `orvalen --scene forest` does.
      var args = [], query = new URLSearchParams(window.location.search);
      if (query.get('scene')) args.push('--scene', query.get('scene'));
      return args;
    })(),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    monitorRunDependencies: function (left) { if (left) show('Loading…'); },
    onRuntimeInitialized: function () {
      status.className = 'cover ready';
      show('Tap to play');
      status.addEventListener('pointerup', start);
      followOrientation();
    },
    onAbort: function (what) { fail(String(what)); },
  };
})();

window.addEventListener('error', function (e) {
  if (!Module.calledRun) Module.onAbort(e.message);
});
