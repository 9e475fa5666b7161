// Drives the web build in headless Chromium, as a player would. Run by tools/web/test.sh, which
// makes the replays this needs with the native simulator:
//   node test.mjs BUILD-WEB WORKDIR [SHOTS]
// It serves BUILD-WEB on a free local port. WORKDIR holds the golden replays (golden-*.rpl),
// idle.kvr with idle.score (the native simulator's verdict on it), and broken.kvr with broken.why
// (the native reader's reason); SHOTS, when given, gets screenshots.
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';

const { chromium } = createRequire(process.env.PLAYWRIGHT_DIR + '/')('playwright-core');
const [buildDir, workDir, shots] = [path.resolve(process.argv[2]), process.argv[3], process.argv[4]];

// A plain static server, as any would do.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const file = path.join(buildDir, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
  const served = file.endsWith(path.sep) ? path.join(file, 'index.html') : file;
  if (!served.startsWith(buildDir) || !fs.existsSync(served) || fs.statSync(served).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(served)] || 'application/octet-stream' });
  fs.createReadStream(served).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;
const PACE_MS = 41;
let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The CPU time of the browser's processes (this program's descendants), in seconds: all of them,
// and the tabs' own (the renderer processes).
function browserCpuSeconds() {
  const tick = 100; // USER_HZ
  const children = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const renderer = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
      children.set(Number(pid), { ppid: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / tick, renderer });
    } catch (e) {}
  }
  let all = 0, tabs = 0;
  const mine = new Set([process.pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, p] of children)
      if (!mine.has(pid) && mine.has(p.ppid)) {
        mine.add(pid);
        all += p.cpu;
        if (p.renderer) tabs += p.cpu;
        grew = true;
      }
  }
  return { all, tabs };
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
  ],
});
const context = await browser.newContext({ viewport: { width: 1000, height: 1080 }, acceptDownloads: true });
// Files the tests hand to the page, as if served beside it.
await context.route('**/test-files/*', (route) =>
  route.fulfill({ path: path.join(workDir, path.basename(new URL(route.request().url()).pathname)) })
);
const dialogs = [];
function watchDialogs(page) {
  page.on('dialog', (d) => {
    dialogs.push(d.message());
    d.accept();
  });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
}

const titleTimes = [];
async function open(address) {
  const page = await context.newPage();
  watchDialogs(page);
  const t0 = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => window.korvaxion && korvaxion.started && korvaxion.frames() > 5, null, {
    timeout: 60000,
  });
  titleTimes.push(Date.now() - t0);
  return { page, msToTitle: Date.now() - t0 };
}
const frames = (page) => page.evaluate(() => korvaxion.frames());
const settings = (page) => page.evaluate(() => korvaxion.settings());
// The share of the canvas that is not black.
const litShare = (page) =>
  page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 30) lit++;
    return lit / (d.length / 4);
  });
async function tap(page, key, times = 1) {
  for (let i = 0; i < times; i++) {
    await page.keyboard.press(key);
    await sleep(300); // menus act on the newest key of a frame
  }
}
async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name) });
  console.log(`     screenshot ${path.join(shots, name)}`);
}

try {
  // ---- the title, then stage 1 with keys, played for 30 seconds ----
  const { page, msToTitle } = await open(url);
  console.log(`info time to the title: ${msToTitle} ms`);
  await sleep(1500);
  check((await litShare(page)) > 0.01, 'the title is drawn');
  await shot(page, 'web-title.png');
  // The picture: a whole-number scale, centred in the room above the bar; the button makes it
  // full screen and the scale follows.
  const placement = () =>
    page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      const room = document.getElementById('stage').getBoundingClientRect();
      return {
        scale: (c.width * devicePixelRatio) / 480,
        square: c.width === c.height,
        centred: Math.abs(c.left + c.width / 2 - (room.left + room.width / 2)) <= 1 &&
          Math.abs(c.top + c.height / 2 - (room.top + room.height / 2)) <= 1,
        full: !!document.fullscreenElement,
      };
    });
  const windowed = await placement();
  check(Number.isInteger(windowed.scale) && windowed.scale >= 1 && windowed.square && windowed.centred,
    'the picture is scaled by a whole number and centred', JSON.stringify(windowed));
  await page.click('#fullscreen');
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 3000 }).catch(() => {});
  const full = await placement();
  check(full.full && Number.isInteger(full.scale) && full.centred, 'the button makes it full screen', JSON.stringify(full));
  await page.keyboard.press('F11'); // and back
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 3000 }).catch(() => {});
  check(!(await placement()).full, 'F11 leaves full screen');
  await tap(page, 'z', 3);
  await page.waitForFunction(() => korvaxion.screen() === 'play', null, { timeout: 10000 });
  check(true, 'Z three times starts stage 1');

  // A hidden tab pauses the game, Shift goes on; Shift pauses too. Early in the stage, while the
  // ship surely lives.
  const paused = () => page.evaluate(() => document.title.includes('Pause'));
  const titleBecomes = (want) =>
    page.waitForFunction((w) => document.title.includes('Pause') === w, want, { timeout: 3000 }).then(
      () => true,
      () => false
    );
  const hideTab = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await hideTab(true);
  check(await titleBecomes(true), 'a hidden tab pauses the game', await page.title());
  const heldAt = await page.evaluate(() => korvaxion.playHash());
  await sleep(1000);
  check((await page.evaluate(() => korvaxion.playHash())) === heldAt, 'play stands still while paused');
  await hideTab(false);
  await tap(page, 'Shift');
  check(await titleBecomes(false), 'Shift goes on', await page.title());
  await tap(page, 'Shift');
  check(await titleBecomes(true), 'Shift pauses', await page.title());
  await tap(page, 'Shift');
  check(!(await paused()) && (await page.evaluate(() => korvaxion.screen())) === 'play', 'and goes on again');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  // A sample a second: the pace and the processor's time count only while the stage is played.
  const sample = async () => ({
    at: Date.now(),
    frames: await frames(page),
    screen: await page.evaluate(() => korvaxion.screen()),
    task: await metric('TaskDuration'),
    cpu: browserCpuSeconds(),
  });
  const h0 = await page.evaluate(() => korvaxion.hash());
  let playMs = 0, playFrames = 0, playTask = 0, playCpu = 0, playTab = 0;
  let last = await sample();
  await page.keyboard.down('z');
  for (let s = 0; s < 30; s++) {
    // Sweep the bottom of the field, firing.
    const key = s % 2 ? 'ArrowLeft' : 'ArrowRight';
    await page.keyboard.down(key);
    await sleep(s === 0 ? 500 : 1000);
    await page.keyboard.up(key);
    if (s === 12) await shot(page, 'web-play.png');
    const now = await sample();
    if (last.screen === 'play' && now.screen === 'play') {
      playMs += now.at - last.at;
      playFrames += now.frames - last.frames;
      playTask += now.task - last.task;
      playCpu += now.cpu.all - last.cpu.all;
      playTab += now.cpu.tabs - last.cpu.tabs;
    }
    last = now;
  }
  await page.keyboard.up('z');
  const seconds = playMs / 1000;
  const fps = playFrames / seconds;
  console.log(
    `info in play for ${seconds.toFixed(1)} s: ${fps.toFixed(2)} frames/s (the pace: ${(1000 / PACE_MS).toFixed(2)}), ` +
      `the tab's main thread ${((100 * playTask) / seconds).toFixed(1)}% of a core, ` +
      `the tab's process ${((100 * playTab) / seconds).toFixed(1)}%, ` +
      `the browser's processes together ${((100 * playCpu) / seconds).toFixed(1)}%`
  );
  check(seconds >= 10, 'the stage was played for a while', `${seconds.toFixed(1)} s`);
  check(Math.abs(fps * PACE_MS - 1000) < 50, 'the game keeps its 41 ms pace in play', `${playFrames} frames in ${seconds.toFixed(1)} s`);
  check((await page.evaluate(() => korvaxion.hash())) !== h0, 'the game state moved on');
  check((await litShare(page)) > 0.01, 'the picture is drawn');

  // F12 downloads the picture.
  const download = page.waitForEvent('download', { timeout: 10000 });
  await page.keyboard.press('F12');
  const name = (await download).suggestedFilename();
  check(/^korvaxion-\d{8}-\d{6}\.png$/.test(name), 'F12 downloads the picture', name);

  // ---- a setting changed, then the page reloaded and the tab closed ----
  await page.reload();
  await page.waitForFunction(() => window.korvaxion && korvaxion.started && korvaxion.frames() > 5);
  await sleep(1000);
  const before = await settings(page);
  await tap(page, 'z'); // the title's menu shows at once
  await tap(page, 'ArrowDown');
  await tap(page, 'z'); // OPTION
  check((await page.evaluate(() => korvaxion.screen())) === 'options', 'the title leads to the options');
  await tap(page, 'ArrowDown', 2);
  await tap(page, 'z'); // DIFFICULTY goes round
  await tap(page, 'x'); // back to the title: the record is saved
  const changed = await settings(page);
  check(changed.difficulty !== before.difficulty, 'the options screen changed the difficulty', JSON.stringify(changed));
  await sleep(2500); // the page keeps a save within a second
  await page.reload();
  await page.waitForFunction(() => window.korvaxion && korvaxion.started && korvaxion.frames() > 5);
  check(JSON.stringify(await settings(page)) === JSON.stringify(changed), 'the setting survives a reload');
  await page.close();
  const again = await open(url);
  check(JSON.stringify(await settings(again.page)) === JSON.stringify(changed), 'and a closed tab');

  // ---- the same game: a golden replay reaches the native state hashes ----
  for (const file of fs.readdirSync(workDir).filter((f) => f.startsWith('golden-')).sort()) {
    const verdict = await again.page.evaluate((f) => korvaxion.checkGoldenReplay('test-files/' + f), file);
    check(verdict.startsWith('matches at all'), `golden replay ${file.slice(7)} reaches the native state hashes`, verdict);
  }

  // ---- a replay from the desktop dropped on the page plays to its score ----
  const drop = (file) =>
    again.page.evaluate(async (name) => {
      const bytes = await (await fetch('test-files/' + name)).arrayBuffer();
      const dt = new DataTransfer();
      dt.items.add(new File([bytes], name));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
    }, file);
  const nativeScore = fs.readFileSync(path.join(workDir, 'idle.score'), 'utf8').trim();
  await drop('idle.kvr');
  await again.page.waitForFunction(() => korvaxion.watchResult() !== '', null, { timeout: 120000 });
  const watched = await again.page.evaluate(() => korvaxion.watchResult());
  check('replay ' + watched === nativeScore, 'a dropped desktop replay plays to its score', `${watched} (native: ${nativeScore})`);
  await tap(again.page, 'Escape');

  // A damaged one gets the desktop's message.
  dialogs.length = 0;
  await drop('broken.kvr');
  await sleep(500);
  const why = fs.readFileSync(path.join(workDir, 'broken.why'), 'utf8').trim();
  // The message box: its caption, then the text broken into lines as on the desktop.
  const expected = `The replay file "broken.kvr" in the folder "/dropped" cannot be used: ${why}.`;
  const shown = (dialogs[0] || '').replace(/^KORVAXION\n\n/, '').replace(/\n/g, ' ');
  check(shown === expected, 'a damaged replay gets the desktop message', shown || '(no message)');

  // ---- a kept replay is listed under the picture, downloads, and outlives a reload ----
  const kept = fs.readFileSync(path.join(workDir, 'idle.kvr'));
  await again.page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch('test-files/idle.kvr')).arrayBuffer());
    Module.FS.mkdirTree(DATA + '/replays');
    Module.FS.writeFile(DATA + '/replays/kept.kvr', bytes); // as the game keeps one
  });
  await sleep(2500); // the page keeps it within a second
  await again.page.reload();
  await again.page.waitForFunction(() => window.korvaxion && korvaxion.started);
  const link = again.page.locator('#replays a', { hasText: 'kept.kvr' });
  await link.waitFor({ timeout: 5000 }).catch(() => {});
  if ((await link.count()) === 0) check(false, 'a kept replay is listed after a reload');
  else {
    const saving = again.page.waitForEvent('download', { timeout: 10000 });
    await link.click();
    const got = await saving;
    const bytes = fs.readFileSync(await got.path());
    check(got.suggestedFilename() === 'kept.kvr' && bytes.equals(kept), 'a kept replay outlives a reload and downloads whole', `${got.suggestedFilename()}, ${bytes.length} of ${kept.length} bytes`);
  }

  // ---- a game pad in the browser's standard layout: U on the title, then the pad alone ----
  const padPage = (await open(url)).page;
  await sleep(1500); // the title's menu is ready
  await padPage.evaluate(() => {
    const pad = {
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
    };
    window.testPad = pad;
    Object.defineProperty(navigator, 'getGamepads', { value: () => [pad], configurable: true });
    const e = new Event('gamepadconnected');
    e.gamepad = pad;
    window.dispatchEvent(e);
  });
  const padPress = async (button) => {
    for (const down of [true, false]) {
      await padPage.evaluate(([b, d]) => {
        testPad.buttons[b] = { pressed: d, value: d ? 1 : 0 };
        testPad.timestamp += 1;
      }, [button, down]);
      await sleep(300);
    }
  };
  await tap(padPage, 'u');
  check(JSON.stringify(await settings(padPage)).includes('"joystick":1,"pads":1'), 'the pad is found and U switches it on');
  const A = 0, DPAD_DOWN = 13;
  await padPress(A); // the title's menu
  await padPress(DPAD_DOWN);
  await padPress(A); // OPTION
  check((await padPage.evaluate(() => korvaxion.screen())) === 'options', "the pad's d-pad and A button lead to the options");
  await padPage.close();

  // ---- ?replay=URL plays one served beside the page ----
  const linked = await open(url + '?replay=test-files/idle.kvr');
  await sleep(3000);
  check(
    (await linked.page.evaluate(() => document.getElementById('message').textContent)).startsWith('Watching idle.kvr'),
    '?replay= plays the replay it names'
  );
  if (shots) {
    await sleep(4000);
    await shot(linked.page, 'web-replay.png');
    // A boss: the boss-mode replay made by the desktop's automatic player.
    if (fs.existsSync(path.join(workDir, 'boss.kvr'))) {
      const boss = await open(url + '?replay=test-files/boss.kvr');
      await sleep(20000);
      await shot(boss.page, 'web-boss.png');
    }
  }
} catch (e) {
  check(false, 'the browser test ran to its end', e.message);
}
await browser.close();
server.close();
const sorted = [...titleTimes].sort((a, b) => a - b);
console.log(`info time to the title, median of ${sorted.length} page loads: ${sorted[(sorted.length - 1) >> 1]} ms (${sorted.join(', ')})`);
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
