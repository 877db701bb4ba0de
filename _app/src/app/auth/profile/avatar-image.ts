import { avatarQuality, avatarSide, middleSquare } from './profile-model';

/** The middle square of a picture file as a 192 × 192 JPEG data URL. */
export async function avatarFromFile(file: Blob, doc: Document = document): Promise<string> {
  const url = URL.createObjectURL(file);
  try {
    const image = doc.createElement('img');
    image.src = url;
    await image.decode();
    const { side, left, top } = middleSquare(image.naturalWidth, image.naturalHeight);
    if (side <= 0) throw new Error('The picture has no pixels');
    const canvas = doc.createElement('canvas');
    canvas.width = avatarSide;
    canvas.height = avatarSide;
    const context = canvas.getContext('2d');
    if (!context) throw new Error('No 2D context for the picture');
    context.drawImage(image, left, top, side, side, 0, 0, avatarSide, avatarSide);
    return canvas.toDataURL('image/jpeg', avatarQuality);
  } finally {
    URL.revokeObjectURL(url);
  }
}
