// Picture files for the portrait and the ship's picture, as the platform offers them: a file chooser
// for one image, the browser's image decoder, and a canvas to draw and encode. The sheet decides
// what is refused, kept or shrunk (and to what size); these handlers carry out one step each:
//   picture-choose  opens the chooser; answers {type, size} of the chosen file, or "" for none
//   picture-decode  reads and decodes it; answers {width, height}, or fails
//   picture-encode  {keep} answers the file's own bytes as a data URL; else {width, height, type,
//                   quality} draws it at that size and encodes it (WebP, or PNG where the platform
//                   cannot encode WebP); with {sampleWidth, sampleHeight} also the picture's RGBA
//                   pixels at that size, base64-encoded. Answers {url, encoder, pixels}.
(function () {
  'use strict';
  if (typeof window === 'undefined' || !window.vkHost) return;
  var handlers = window.vkHost.handlers;

  var chooser = null;
  var waiting = null;  // resolves the chooser's pending request
  var chosen = null;   // the file last chosen
  var decoded = null;  // its decoded picture

  function answer(file) {
    chosen = file || null;
    decoded = null;
    if (waiting) waiting(file ? JSON.stringify({ type: file.type || '', size: file.size }) : '');
    waiting = null;
  }

  handlers['picture-choose'] = function () {
    if (!chooser) {
      chooser = document.createElement('input');
      chooser.type = 'file';
      chooser.accept = 'image/*';
      chooser.hidden = true;
      chooser.id = 'picture-chooser';
      chooser.addEventListener('change', function () {
        var file = chooser.files && chooser.files[0];
        chooser.value = '';  // the same file can be chosen again
        answer(file);
      });
      chooser.addEventListener('cancel', function () { answer(null); });
      document.body.appendChild(chooser);
    }
    if (waiting) waiting('');  // an earlier chooser that never reported back
    return new Promise(function (resolve) {
      waiting = resolve;
      chooser.click();
    });
  };

  // Decoded as an image element: an SVG's scripts never run there.
  handlers['picture-decode'] = function () {
    if (!chosen) return Promise.reject('No picture was chosen.');
    var url = URL.createObjectURL(chosen);
    var img = new Image();
    img.src = url;
    return img.decode().then(function () {
      URL.revokeObjectURL(url);
      decoded = img;
      return JSON.stringify({ width: img.naturalWidth, height: img.naturalHeight });
    }, function () {
      URL.revokeObjectURL(url);
      throw 'undecodable';
    });
  };

  function ownBytes(file) {
    return new Promise(function (resolve, reject) {
      var r = new FileReader();
      r.onload = function () { resolve(String(r.result)); };
      r.onerror = function () { reject('unreadable'); };
      r.readAsDataURL(file);
    });
  }

  function draw(w, h) {
    var canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    var g = canvas.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(decoded, 0, 0, w, h);
    return { canvas: canvas, g: g };
  }

  // A canvas that cannot encode the type asked for hands back PNG instead.
  function encode(a) {
    var c = draw(a.width, a.height).canvas;
    var url = c.toDataURL(a.type, a.quality);
    if (url.indexOf('data:' + a.type + ';') === 0) return { url: url, encoder: a.type };
    return { url: c.toDataURL('image/png'), encoder: 'image/png' };
  }

  function pixels(w, h) {
    var data = draw(w, h).g.getImageData(0, 0, w, h).data;
    var s = '';
    for (var i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(s);
  }

  handlers['picture-encode'] = function (a) {
    if (!chosen || !decoded) return Promise.reject('No picture was decoded.');
    var file = chosen;
    return Promise.resolve(a.keep ? ownBytes(file).then(function (url) { return { url: url, encoder: 'kept' }; })
                                  : encode(a)).then(function (out) {
      if (a.sampleWidth > 0 && a.sampleHeight > 0) out.pixels = pixels(a.sampleWidth, a.sampleHeight);
      window.vkPicture = { encoder: out.encoder };  // which encoder served, for the tests
      return JSON.stringify(out);
    });
  };
})();
