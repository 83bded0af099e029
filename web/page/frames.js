// The game's frames as the page sees them: what they cost, and the first one (the loading picture
// goes, the worker is asked for).
Object.assign(Module["hotdogPage"], {
  // What the game's frames cost in the page (milliseconds of our own work, not the browser's
  // compositing): frames, total, the slowest.
  frames: {count: 0, totalMs: 0, maxMs: 0},

  frameCost: function(ms) {
    this.frames.count++;
    this.frames.totalMs += ms;
    if (ms > this.frames.maxMs) this.frames.maxMs = ms;
  },

  // Milliseconds from the address being opened to the first frame of the home screen drawn.
  // The worker is asked to keep the packs once the page's own first downloads are done (see
  // hotdogAssets.nextAhead), so that its fetches delay neither.
  firstFrame: function() {
    console.log("#first-frame ms=" + performance.now().toFixed(0));
    this.firstFrameDrawn = true;
    var picture = document.getElementById("loading");
    if (picture) picture.remove();
    this.registerWorker();
    this.keepOfflineWhenIdle();
  },

  firstFrameDrawn: false
});
