// In the page, for the browser and the window tests alike: a picture decoded by the page itself.
// Sent to the page as source text, so it is whole in itself.

/** The size of the picture at `src` (a data URL) and the RGBA of each of its `points` ([x, y]). */
export async function imagePixels([src, points]) {
  const img = new Image();
  img.src = src;
  await img.decode();
  const canvas = document.createElement('canvas');
  canvas.width = img.naturalWidth;
  canvas.height = img.naturalHeight;
  const ctx = canvas.getContext('2d');
  ctx.drawImage(img, 0, 0);
  return {
    width: img.naturalWidth,
    height: img.naturalHeight,
    at: points.map(([x, y]) => [...ctx.getImageData(x, y, 1, 1).data]),
  };
}
