import { startupCopyPainted } from './app/core/startup/startup-copy-shown';

// While the page shell shows the sign-in page's copy, the keys let through to it are typed and
// painted before the app's script takes the page's thread; a start without a copy goes on at once.
await startupCopyPainted(document);
await import('./boot');
