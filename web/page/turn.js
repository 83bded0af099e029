// The turn picture: held upright, the page asks to turn the device, and the game starts once it
// lies on its side.
Object.assign(Module["hotdogPage"], {
  // Shows the turn picture while the device is held upright; resolves once it lies on its side.
  whenLyingDown: function() {
    var turn = document.getElementById("turn");
    return new Promise(function(resolve) {
      function check() {
        var upright = hotdogStart.upright();
        if (turn) turn.style.display = upright ? "flex" : "none";
        // Fetched only by a device that is held upright.
        if (turn && upright && !turn.firstElementChild.src) turn.firstElementChild.src = "icons/turn.png";
        if (!upright && resolve) {
          var go = resolve;
          resolve = null;
          go();
        }
      }
      window.addEventListener("resize", check);
      window.addEventListener("orientationchange", check);
      check();
    });
  }
});
