// The page around the game: the loading bar, saves kept in the browser, sound and fullscreen
// from the first tap, the back gesture, and the game frozen while it cannot be played.
'use strict';
(function () {
  const SAVE_DIR = '/save';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const elsewhere = document.getElementById('elsewhere');
  const portrait = window.matchMedia('(orientation: portrait)');
  // Extra command-line flags for the game, for example ?args=--level%20Level_0_1.
  const extra = (new URLSearchParams(location.search).get('args') || '').split(' ')
    .filter((a) => a.length > 0);

  function note(text) { console.warn('gravity-diary: ' + text); }

  // One copy to the browser's storage at a time; a change made meanwhile is copied after it.
  let copying = false;
  let copyAgain = false;
  function keepSaves() {
    if (otherTab) return;
    if (copying) { copyAgain = true; return; }
    copying = true;
    Module.gdSaving = true;
    Module.FS.syncfs(false, (err) => {
      copying = false;
      if (err) note('progress not kept in the browser (' + (err.message || err) + '); playing on');
      else Module.gdSaves = (Module.gdSaves || 0) + 1;
      Module.gdSaving = copyAgain;
      if (copyAgain) { copyAgain = false; keepSaves(); }
    });
  }

  function readSaves() {
    const FS = Module.FS;
    FS.mkdir(SAVE_DIR);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, SAVE_DIR);
    } catch (e) {
      note('no storage in this browser (' + e + '); progress lasts until the page closes');
      return;
    }
    Module.addRunDependency('saves');
    FS.syncfs(true, (err) => {
      if (err) note('saved progress could not be read (' + (err.message || err) + ')');
      Module.removeRunDependency('saves');
    });
  }

  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }

  // Browsers start sound only from a touch, click or key: the title's tap is that touch.
  let touched = false;
  function onGesture() {
    const ctx = audioContext();
    // A browser may still refuse; the next touch asks again.
    if (ctx && ctx.state === 'suspended' && !document.hidden && !otherTab) {
      ctx.resume().catch(() => {});
    }
    if (touched) return;
    touched = true;
    // The back gesture goes through the history: one entry of our own to come back to.
    history.pushState({game: true}, '');
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock &&
          screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  }
  // Pointer events rather than touch ones: a touch listener on the window makes Chromium hold
  // back the canvas's touch moves, so a finger sliding off a button would still press it.
  for (const type of ['pointerup', 'keyup']) {
    window.addEventListener(type, onGesture, {capture: true, passive: true});
  }

  window.addEventListener('popstate', () => {
    if (!Module._gd_back) return;
    Module._gd_back();
    history.pushState({game: true}, '');
  });

  // A later tab of the game takes it over: this one freezes, stops saving and says so, so
  // two copies never write over each other's progress. A tap here starts this page again,
  // which makes it the later one.
  let otherTab = false;
  function yieldToOtherTab() {
    if (otherTab) return;
    otherTab = true;
    note('the game was opened in another tab; this one stops');
    elsewhere.style.display = 'flex';
    const ctx = audioContext();
    if (ctx) ctx.suspend();
    onShape();
  }
  elsewhere.addEventListener('click', () => location.reload());
  if ('BroadcastChannel' in window) {
    const tabs = new BroadcastChannel('gravity-diary');
    tabs.onmessage = (e) => { if (e.data === 'opened') yieldToOtherTab(); };
    tabs.postMessage('opened');
  }

  function playable() { return !portrait.matches && !otherTab; }
  function onShape() { if (Module._gd_set_playable) Module._gd_set_playable(playable() ? 1 : 0); }
  portrait.addEventListener('change', onShape);

  document.addEventListener('visibilitychange', () => {
    const ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else if (touched && !otherTab) ctx.resume().catch(() => {});
  });

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());

  function fail(text) {
    loading.style.display = 'flex';
    loading.classList.add('failed');
    status.textContent = text;
  }

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', SAVE_DIR].concat(extra),
    preRun: [readSaves],
    gdSaveChanged: keepSaves,
    gdEnded: () => fail('游戏已结束 · The game has ended'),
    // The asset file's download, as "…(loaded/total)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (!text) progress.style.width = '100%';
    },
    onRuntimeInitialized: () => {
      loading.style.display = 'none';
      onShape();
    },
    onAbort: (what) => fail('游戏无法运行 · The game could not start: ' + what),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  status.textContent = '载入中 · Loading';

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => note('no offline copy: ' + e));
    });
  }
})();
