// What the game shows or offers in the page: its alerts (and the more-games link), an album copy
// as a download.
Object.assign(Module["hotdogPage"], {
  showAlert: function(text, link) {
    var box = document.getElementById("message"), body = document.getElementById("message-text");
    body.textContent = text;
    if (link) {
      var a = document.createElement("a");
      a.href = link;
      a.target = "_blank";
      a.rel = "noopener";
      a.textContent = link;
      body.appendChild(document.createElement("br"));
      body.appendChild(a);
    }
    box.style.display = "block";
    document.getElementById("message-ok").onclick = function() { box.style.display = "none"; };
  },

  hostCall: function(name) {
    if (name !== "showMoreGame") return;
    var meta = document.querySelector('meta[name="hotdog-more-games"]');
    if (meta && meta.content) this.showAlert("More games:", meta.content);
  },

  // An album copy: the browser's download of a JPEG file.
  offerDownload: function(path) {
    if (!FS.analyzePath(path).exists) return;
    var blob = new Blob([FS.readFile(path)], {type: "image/jpeg"});
    var a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = "hot dog " + path.substring(path.lastIndexOf("/") + 1);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
    console.info("hotdog: album copy offered as a download: " + a.download);
  }
});
