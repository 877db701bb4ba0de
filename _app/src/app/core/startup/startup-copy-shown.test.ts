import { startupCopyPainted } from './startup-copy-shown';

afterEach(() => {
  vi.restoreAllMocks();
  document.getElementById('quorvanta-startup-copy')?.remove();
});

describe('the app waits for the copy to be painted', () => {
  it('goes on at once without a copy, after two frames with one, and after 100 ms without frames', async () => {
    vi.useFakeTimers();
    try {
      const doc = document;
      let resolved = false;
      await startupCopyPainted(doc);

      const frames: FrameRequestCallback[] = [];
      vi.spyOn(window, 'requestAnimationFrame').mockImplementation((callback) =>
        frames.push(callback),
      );
      doc.body.append(Object.assign(doc.createElement('div'), { id: 'quorvanta-startup-copy' }));
      void startupCopyPainted(doc).then(() => (resolved = true));
      frames.shift()!(0);
      await vi.advanceTimersByTimeAsync(0);
      expect(resolved).toBe(false);
      frames.shift()!(16);
      await vi.advanceTimersByTimeAsync(0);
      expect(resolved).toBe(true);

      resolved = false;
      void startupCopyPainted(doc).then(() => (resolved = true));
      await vi.advanceTimersByTimeAsync(99);
      expect(resolved).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(resolved).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });
});
