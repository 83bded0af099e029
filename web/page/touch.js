// The page's touches: a touch device's first tap makes the game cover the screen (the browser
// allows that only during a tap), and no touch scrolls, refreshes or zooms the page.
(function() {
  function coverScreen(e) {
    if (e.pointerType !== "touch") return;
    document.removeEventListener("pointerup", coverScreen, true);
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({navigationUI: "hide"}).catch(function() {});
  }
  document.addEventListener("pointerup", coverScreen, true);
  // No page scroll, pull-to-refresh or pinch zoom from touches anywhere on the page.
  document.addEventListener("touchmove", function(e) { if (e.cancelable) e.preventDefault(); }, {passive: false});
  document.addEventListener("gesturestart", function(e) { e.preventDefault(); });
})();
