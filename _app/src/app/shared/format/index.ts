export { formatDate, formatDateTime, formatTime, toLocalDate } from './date';
export {
  formatBRL,
  formatKiB,
  formatPercent,
  formatQuantity,
  formatShare,
  toNumber,
} from './number';
