// The automation of a module built for tests (HOTDOG_WEB_AUTOMATION), linked before the page's
// half: ?script=URL runs that automation script, as the desktop's --script, and ?test=1 passes
// shots to the console. A script is taken only from the site's own origin: any other address
// (another site, a data: address) is refused with a log line, so that no link can play the game.
(function() {
  var params = new URLSearchParams(location.search);
  var script = params.get("script");
  Module["hotdogTesting"] = params.get("test") === "1";
  if (!script) return;
  var url = null;
  try { url = new URL(script, location.href); } catch (e) {}
  if (!url || url.origin !== location.origin) {
    console.error("hotdog: the script " + script + " is not of this site; not run");
    return;
  }
  Module["hotdogScriptUrl"] = url.href;
  Module["arguments"] = (Module["arguments"] || []).concat(["--script", "/script.txt"]);
})();
