export { formatDate, formatDateTime, formatTime, toLocalDate } from './date';
export {
  formatBRL,
  formatBytes,
  formatPercent,
  formatQuantity,
  formatShare,
  localSizeText,
  toNumber,
} from './number';
