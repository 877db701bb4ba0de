import { maxCaptureLength } from './capture';

export const minMessageLength = 10;

export const submitTexts = {
  tooShort: 'Descreva o feedback com pelo menos 10 caracteres.',
  offline:
    'Conecte-se para enviar o feedback. Por privacidade, ele não será armazenado neste dispositivo.',
  tooLarge: 'A captura ficou muito grande. Remova-a ou selecione uma área menor.',
  sent: 'Feedback enviado. Obrigado por ajudar a melhorar a plataforma.',
  failed: 'Não foi possível enviar o feedback.',
} as const;

export interface SubmitState {
  message: string;
  online: boolean;
  capture: string | null;
  busy: boolean;
}

/**
 * Why a feedback cannot be sent now: `busy` (a submission is running: ignored), the text of
 * an error toast, or null when it may be sent.
 */
export function submitRefusal(state: SubmitState): 'busy' | string | null {
  if (state.busy) return 'busy';
  if (state.message.trim().length < minMessageLength) return submitTexts.tooShort;
  if (!state.online) return submitTexts.offline;
  if (state.capture && state.capture.length > maxCaptureLength) return submitTexts.tooLarge;
  return null;
}
