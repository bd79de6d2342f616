// The page side of the browser's platform layer, run before the game's main(): the folder kept in
// IndexedDB (read in first, copied out after each write and when the page is hidden or closed, the
// game having gone to the background first through Module.lbOnPageHidden), and sound unlocked by
// the player's first touch, click or key, as browsers require.
//
// Module.lbStorage tells how the folder stands: `ready` once it has been read in, `saves` the
// copies finished, `pending` whether one is running or asked for, `error` the last failure.

// Threads load this script too, as workers with no page: they skip all of it.
if (typeof document !== 'undefined') {
  Module.lbStorage = {ready: false, saves: 0, pending: false, error: ''};

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function lbMountPersistentFolder() {
    const folder = '/persist';
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('lb-persistent-folder');
    FS.syncfs(true, function(error) {
      if (error) {
        // Storage blocked or damaged: the game starts fresh, as without a settings file.
        Module.lbStorage.error = String(error);
        console.warn('Lane Blitz: saved settings cannot be read; starting fresh (' + error + ')');
      }
      Module.lbStorage.ready = true;
      removeRunDependency('lb-persistent-folder');
    });
  });

  (function lbKeepFolderCopied() {
    let copying = 0;    // copies running
    let again = false;  // a write came while one ran: copy once more when they end
    // `now`: start a copy even while one runs (the page is going away; no later copy would).
    function copyOut(now) {
      if (!Module.lbStorage.ready) return;
      if (copying > 0 && now !== true) {
        again = true;
        return;
      }
      copying += 1;
      Module.lbStorage.pending = true;
      FS.syncfs(false, function(error) {
        copying -= 1;
        if (error) {
          Module.lbStorage.error = String(error);
          console.warn('Lane Blitz: cannot save the settings (' + error + ')');
        } else {
          Module.lbStorage.saves += 1;
        }
        if (copying > 0) return;
        if (again) {
          again = false;
          copyOut();
        } else {
          Module.lbStorage.pending = false;
        }
      });
    }
    Module.lbPersistFiles = copyOut;
    // Hidden or closed: the game goes to the background first (it saves as it goes), then the
    // folder is copied out at once.
    function hidden() {
      if (Module.lbOnPageHidden) Module.lbOnPageHidden();
      copyOut(true);
    }
    document.addEventListener('visibilitychange', function() {
      if (document.hidden) hidden();
    });
    window.addEventListener('pagehide', hidden);
  })();

  (function lbUnlockSoundOnFirstTouch() {
    const events = ['pointerdown', 'touchend', 'mousedown', 'keydown'];
    function unlock() {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context) return;  // no sound device opened yet: the next touch tries again
      if (context.state === 'suspended') {
        context.resume().then(function() {
          if (context.state === 'running') stop();
        });
      } else if (context.state === 'running') {
        stop();
      }
    }
    function stop() {
      for (const name of events) window.removeEventListener(name, unlock, true);
    }
    for (const name of events) window.addEventListener(name, unlock, true);
  })();
}
