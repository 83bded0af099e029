// The saved store as a page keeps it: one game per origin (a second tab waits with a wordless
// picture), and what the game wrote without asking kept soon and when the tab is hidden.
Object.assign(Module["hotdogPage"], {
  // Resolves once this page holds the game of its origin (the Web Locks API): a second tab shows
  // the waiting picture, no words, until the first is closed, and then takes over. Where the
  // browser has no locks (a page over plain HTTP on the network), the page says it cannot guard
  // the saved store and goes on.
  holdTheGame: function() {
    if (!navigator.locks || !navigator.locks.request) {
      console.error("hotdog: this browser cannot keep a second tab from the game; favourites kept in two tabs at once may clash");
      return Promise.resolve();
    }
    return new Promise(function(resolve) {
      var held = function(lock) {
        if (!lock) return null;
        var wait = document.getElementById("wait");
        if (wait) wait.style.display = "none";
        resolve();
        return new Promise(function() {});  // held while the page lives
      };
      navigator.locks.request("hotdog-game", {ifAvailable: true}, function(lock) {
        if (lock) return held(lock);
        console.info("hotdog: the game is open in another tab; waiting for it to close");
        var wait = document.getElementById("wait");
        if (wait) {
          wait.style.display = "flex";
          if (!wait.firstElementChild.src) wait.firstElementChild.src = "icons/icon-512.png";
        }
        navigator.locks.request("hotdog-game", held);
        return null;
      });
    });
  },

  // What the game wrote without asking whether it is kept (captures, thumbnails the gallery
  // made, favourites deleted) goes into the store soon, and at once when the tab is hidden.
  keepSoon: function() {
    setInterval(function() { Module["engineStore"].keepAll(); }, 2000);
    document.addEventListener("visibilitychange", function() {
      if (document.hidden) Module["engineStore"].keepAll();
    });
  }
});

// The browser is asked not to evict the favourites and settings.
if (navigator.storage && navigator.storage.persist) {
  navigator.storage.persist().then(function(kept) {
    console.info("hotdog: storage " + (kept ? "kept" : "may be evicted by the browser"));
  });
}
