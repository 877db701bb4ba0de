/** The user's picture kept on this device is stored under this prefix and the user's id
 * (`current` while none is known; older saves used the e-mail). */
export const userAvatarKeyPrefix = 'quorvanta.user_avatar.';
