// The end of a script or of the game: the store kept first, then the tests told; a shot written
// for the tests.
Object.assign(Module["hotdogPage"], {
  // Tests read shots from the console: "#shot NAME BASE64".
  shotWritten: function(path) {
    if (!Module["hotdogTesting"]) return;
    var bytes = FS.readFile(path), text = "";
    for (var i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    console.log("#shot " + path.substring(path.lastIndexOf("/") + 1) + " " + btoa(text));
  },

  // The end of a script, or of the game (its exit question answered yes): the data folder is
  // kept first, then "#end STATUS ms=…" tells the tests.
  scriptEnded: function(status) {
    var ms = this.started ? performance.now() - this.started : 0;
    Module["engineStore"].keepAll(function() { console.log("#end " + status + " ms=" + ms.toFixed(0)); });
  },

  gameEnded: function(status) {
    // The runtime also "quits" when main returns, before the game has started: not an end.
    if (!this.started || this.ended) return;
    this.ended = true;
    this.scriptEnded(status);
    this.showAlert("Bye! Reload the page to play again.");
  }
});

// The game ends its process when the child answers yes to the exit question; in the page the
// module stops there (the runtime's quit), and the page says goodbye.
Module["quit"] = function(status, toThrow) {
  Module["hotdogPage"].gameEnded(status);
  throw toThrow;
};
