export * from './edit-session';
export * from './read-notice.component';
