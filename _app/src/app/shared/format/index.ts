export { formatDate, formatDateTime, formatTime, toLocalDate } from './date';
export {
  formatBRL,
  formatBytes,
  formatPercent,
  formatQuantity,
  formatShare,
  toNumber,
} from './number';
