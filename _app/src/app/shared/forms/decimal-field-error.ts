import type { AppTexts } from '../../../i18n/app.dictionary';
import { decimalText, type DecimalLocale, type RangeProblem } from './decimal';

export type DecimalProblem = RangeProblem | 'unreadable' | 'decimals' | 'tooLarge';

/** The message under a decimal field for what is wrong with its text. */
export function decimalFieldError(
  texts: AppTexts['decimalField'],
  problem: DecimalProblem,
  limits: { decimals: number; min?: number; max?: number; locale: DecimalLocale },
): string {
  const shown = (n: number | undefined) => decimalText(n ?? 0, limits.locale, limits.decimals);
  switch (problem) {
    case 'unreadable':
      return texts.unreadable;
    case 'decimals':
      return limits.decimals === 0
        ? texts.wholeNumber
        : texts.decimals.replace('{{decimals}}', String(limits.decimals));
    case 'tooLarge':
      return texts.tooLarge;
    case 'notPositive':
      return texts.notPositive;
    case 'belowMin':
      return limits.min === 0
        ? texts.negative
        : texts.belowMin.replace('{{min}}', shown(limits.min));
    case 'aboveMax':
      return texts.aboveMax.replace('{{max}}', shown(limits.max));
  }
}
