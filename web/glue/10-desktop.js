// The desktop program's command channel, as the sheet sees it. Inside the desktop program the page
// has a reply-capable message handler named vkDesktop; in a browser it has none, and then
// window.vkDesktop is null. That presence is the one sign that the sheet runs on the desktop.
//
// window.vkDesktop, when present, has five calls; each returns a Promise:
//   writeTextFile(path, contents) -> resolves undefined once the file holds contents
//                                    (path: absolute, as the save dialog gave it)
//   readTextFile(path)            -> resolves the file's whole text
//   saveDialog({title, defaultPath, filters}) -> resolves the chosen absolute path, or null when
//                                    the player cancelled (defaultPath: a full path or a bare name;
//                                    filters: [{name: 'Character (.json)', extensions: ['json']}];
//                                    no extension is added to the chosen name)
//   openDialog({title, filters})  -> resolves one absolute path, or null when cancelled
//   openedFile()                  -> resolves the file the program was asked to open (its command
//                                    line, a second start, the file manager's Open with), once;
//                                    null when there is none
// A failure rejects with a plain string (never an Error object), e.g.
//   "/home/ana/Beacon_Velkar.json: Permission denied" or "File is larger than 25 MB."
// Requests are answered one at a time, in the order they were made.
(function () {
  'use strict';
  if (typeof window === 'undefined') return;
  var mh = window.webkit && window.webkit.messageHandlers;
  var channel = mh && mh.vkDesktop;
  if (!channel || typeof channel.postMessage !== 'function') {
    window.vkDesktop = null;
    return;
  }

  function send(cmd, args) {
    var reply;
    try {
      reply = channel.postMessage(JSON.stringify({ cmd: cmd, args: args }));
    } catch (e) {
      return Promise.reject(textOf(e));
    }
    return Promise.resolve(reply).then(null, function (e) { throw textOf(e); });
  }

  function textOf(e) {
    if (typeof e === 'string') return e;
    if (e && typeof e.message === 'string') return e.message;
    return String(e);
  }

  function filtersOf(filters) {
    return (filters || []).map(function (f) {
      return { name: String(f.name || ''), extensions: (f.extensions || []).map(String) };
    });
  }

  window.vkDesktop = Object.freeze({
    writeTextFile: function (path, contents) {
      return send('write_text_file', { path: String(path), contents: String(contents) })
        .then(function () { return undefined; });
    },
    readTextFile: function (path) {
      return send('read_text_file', { path: String(path) });
    },
    saveDialog: function (options) {
      var o = options || {};
      return send('save_dialog', {
        title: String(o.title || ''), defaultPath: String(o.defaultPath || ''), filters: filtersOf(o.filters)
      }).then(function (p) { return p == null ? null : p; });
    },
    openDialog: function (options) {
      var o = options || {};
      return send('open_dialog', {
        title: String(o.title || ''), filters: filtersOf(o.filters), multiple: false, directory: false
      }).then(function (p) { return p == null ? null : p; });
    },
    openedFile: function () {
      return send('opened_file', {}).then(function (p) { return p == null ? null : p; });
    }
  });
})();
