// The page around the game: whole-number scaling, full screen, the browser's storage for the
// record and the replays, dropped replays, downloads, and a small read-only hook for tests.
'use strict';

const DATA = '/home/web_user/.local/share/korvaxion'; // the game's data folder (HOME is /home/web_user)
const PICTURE = 480;
const stage = document.getElementById('stage');
const canvas = document.getElementById('canvas');
const message = document.getElementById('message');

function say(text) {
  message.textContent = text;
}

// ---- the picture: the largest whole number that fits, in device pixels, centred ----
function fit() {
  const ratio = window.devicePixelRatio || 1;
  const room = Math.min(stage.clientWidth, stage.clientHeight) * ratio;
  const scale = Math.max(1, Math.floor(room / PICTURE));
  const size = (PICTURE * scale) / ratio + 'px';
  canvas.style.width = size;
  canvas.style.height = size;
}
window.addEventListener('resize', fit);
document.addEventListener('fullscreenchange', fit);

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch(() => say('The browser did not allow full screen.'));
}
document.getElementById('fullscreen').addEventListener('click', () => {
  toggleFullScreen();
  canvas.focus();
});
// F11 and Alt+Enter are the page's full screen (the game's window cannot ask for it itself); F10
// has nothing to switch here. They never reach the game.
window.addEventListener(
  'keydown',
  (e) => {
    if (e.code === 'F11' || (e.altKey && e.code === 'Enter')) {
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!e.repeat) toggleFullScreen();
    } else if (e.code === 'F10') {
      e.preventDefault();
      e.stopImmediatePropagation();
    }
  },
  true
);
// A hidden tab pauses the game as a window that loses the focus does.
document.addEventListener('visibilitychange', () => {
  if (document.hidden) window.dispatchEvent(new Event('blur'));
  else window.dispatchEvent(new Event('focus'));
});

// Browsers start sound only after the player's first key or click.
function startSound() {
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state !== 'running') audio.resume();
}
for (const event of ['keydown', 'pointerdown', 'touchstart']) window.addEventListener(event, startSound, true);

// ---- downloads ----
function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// ---- the browser's storage: the data folder is kept in IndexedDB ----
let syncing = false;
let lastSignature = '';
function signature(path) {
  const FS = Module.FS;
  let s = '';
  for (const name of FS.readdir(path)) {
    if (name === '.' || name === '..') continue;
    const full = path + '/' + name;
    const st = FS.stat(full);
    s += full + ':' + st.size + ':' + st.mtime.getTime() + ';';
    if (FS.isDir(st.mode)) s += signature(full);
  }
  return s;
}
// Saves what changed since the last look; a save is in the browser within a second.
function persist(force) {
  if (!Module.FS || syncing) return;
  let now;
  try {
    now = signature(DATA);
  } catch (e) {
    return;
  }
  if (!force && now === lastSignature) return;
  syncing = true;
  Module.FS.syncfs(false, (err) => {
    syncing = false;
    if (err) say('Your scores and settings could not be kept in the browser: ' + err);
    else lastSignature = now;
    listReplays();
  });
}
setInterval(persist, 1000);
window.addEventListener('pagehide', () => persist(true));
document.addEventListener('visibilitychange', () => {
  if (document.hidden) persist(true);
});

function listReplays() {
  const box = document.getElementById('replays-box');
  const list = document.getElementById('replays');
  let names = [];
  try {
    names = Module.FS.readdir(DATA + '/replays').filter((n) => n.endsWith('.kvr')).sort();
  } catch (e) {}
  list.textContent = '';
  for (const name of names) {
    const a = document.createElement('a');
    a.href = '#';
    a.textContent = name;
    a.addEventListener('click', (e) => {
      e.preventDefault();
      download(name, Module.FS.readFile(DATA + '/replays/' + name), 'application/octet-stream');
    });
    list.appendChild(a);
  }
  box.hidden = names.length === 0;
}

// ---- replays from elsewhere: dropped on the page or named by ?replay=URL ----
function watch(name, bytes) {
  const FS = Module.FS;
  const safe = name.replace(/[^A-Za-z0-9._-]/g, '_') || 'replay.kvr';
  try {
    FS.mkdir('/dropped');
  } catch (e) {}
  FS.writeFile('/dropped/' + safe, bytes);
  say('Watching ' + safe + ' (Esc leaves it)');
  const failed = Module.ccall('KorvaxionWatch', 'number', ['string'], ['/dropped/' + safe]);
  if (failed) say(safe + ': ' + korvaxion.watchResult());
  canvas.focus();
}
document.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', async (e) => {
  e.preventDefault();
  document.body.classList.remove('dropping');
  const file = e.dataTransfer.files[0];
  if (!file || !korvaxion.started) return;
  watch(file.name, new Uint8Array(await file.arrayBuffer()));
});
async function watchFromAddress(url) {
  try {
    const response = await fetch(url);
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    watch(decodeURIComponent(url.split('/').pop().split('?')[0]), new Uint8Array(await response.arrayBuffer()));
  } catch (e) {
    say('The replay ' + url + ' could not be fetched: ' + e.message);
  }
}

// ---- the hook: read-only views for tests and the curious ----
window.korvaxion = {
  started: false,
  ended: '',
  frames: () => Module._KorvaxionFrames(),
  hash: () => Module.UTF8ToString(Module._KorvaxionStateHash()),
  playHash: () => Module.UTF8ToString(Module._KorvaxionPlayHash()),
  screen: () => Module.UTF8ToString(Module._KorvaxionScreen()),
  score: () => Module._KorvaxionScore(),
  settings: () => JSON.parse(Module.UTF8ToString(Module._KorvaxionSettings())),
  watchResult: () => Module.UTF8ToString(Module._KorvaxionWatchResult()),
  // Plays a golden replay on the headless machine inside this build; its verdict.
  async checkGoldenReplay(url) {
    const bytes = new Uint8Array(await (await fetch(url)).arrayBuffer());
    Module.FS.writeFile('/tmp/golden.rpl', bytes);
    return Module.ccall('KorvaxionCheckGoldenReplay', 'string', ['string'], ['/tmp/golden.rpl']);
  },
};

// ---- the module ----
var Module = {
  canvas,
  preRun: [
    () => {
      // The page is the display: the game's window is this canvas.
      Module.ENV.SDL_VIDEODRIVER = 'emscripten';
      const FS = Module.FS;
      FS.mkdirTree(DATA);
      FS.mount(FS.filesystems.IDBFS, {}, DATA);
      Module.addRunDependency('storage');
      FS.syncfs(true, (err) => {
        if (err) say('The browser keeps no scores here: ' + err);
        try {
          lastSignature = signature(DATA);
        } catch (e) {}
        Module.removeRunDependency('storage');
      });
    },
  ],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  korvaxionPage: {
    download,
    tell(what, text) {
      if (what === 'started') {
        document.getElementById('loading').remove();
        korvaxion.started = true;
        fit();
        canvas.focus();
        listReplays();
        const replay = new URLSearchParams(location.search).get('replay');
        if (replay) watchFromAddress(replay);
      } else if (what === 'replay-ended') {
        say('Replay ' + text);
      } else if (what === 'ended') {
        korvaxion.ended = text;
        persist(true);
        say(text === 'quit' ? 'The game has ended: reload the page to play again.' : 'The game could not start.');
      }
    },
  },
};
fit();
