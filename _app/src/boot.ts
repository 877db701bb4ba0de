import { bootstrapApplication } from '@angular/platform-browser';

import { App } from './app/app';
import { appConfig } from './app/app.config';
import { removeStartupCopy } from './app/core/startup/startup-copy-shown';

bootstrapApplication(App, appConfig).catch((error: unknown) => {
  // A sign-in copy must not stand in for a page that will never come.
  removeStartupCopy(document);
  console.error(error);
});
