// The ship picture on the page. Its pixels for the core: the picture is drawn at most 96 px on its
// longer side and its RGBA bytes go back as base64 (the core works out the page colours from them
// once per picture). It is shown like every stored picture (the sheet's picture cache).
(function () {
  'use strict';
  if (typeof window === 'undefined' || !window.vkHost) return;

  var PICTURE = /^data:image\/[a-z0-9.+-]+;base64,[A-Za-z0-9+/=]+$/i;

  // RGBA bytes of a decoded picture (an image, a bitmap or a canvas) drawn at
  // min(1, maxSide / its longer side), each side rounded and at least 1 px.
  function sample(picture, maxSide) {
    var w = picture.naturalWidth || picture.width, h = picture.naturalHeight || picture.height;
    if (!(w > 0 && h > 0)) throw new Error('The picture has no size.');
    var scale = Math.min(1, maxSide / Math.max(w, h));
    var cw = Math.max(1, Math.round(w * scale)), ch = Math.max(1, Math.round(h * scale));
    var canvas = document.createElement('canvas');
    canvas.width = cw;
    canvas.height = ch;
    var g = canvas.getContext('2d', { willReadFrequently: true });
    g.drawImage(picture, 0, 0, cw, ch);
    return g.getImageData(0, 0, cw, ch).data;
  }

  function toBase64(bytes) {
    var parts = [], step = 0x8000;
    for (var i = 0; i < bytes.length; i += step)
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + step)));
    return btoa(parts.join(''));
  }

  function decode(src) {
    return new Promise(function (resolve, reject) {
      var img = new Image();
      img.onload = function () { resolve(img); };
      img.onerror = function () { reject(new Error('Could not read that image')); };
      img.src = src;
    });
  }

  // {image: data address, maxSide} -> base64 RGBA of the sampled picture.
  window.vkHost.handlers['ship-pic-pixels'] = function (a) {
    if (typeof a.image !== 'string' || !PICTURE.test(a.image)) return Promise.reject('Not a picture.');
    return decode(a.image).then(function (img) { return toBase64(sample(img, a.maxSide || 96)); });
  };

  window.vkShipPicture = { sample: sample, toBase64: toBase64 };
})();
