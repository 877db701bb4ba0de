import { localSizeText, percentWidth, storageFigures } from './storage-figures';

describe('storageFigures', () => {
  it.each([
    [69, 69, 'progress-normal', 'var(--purple)'],
    [70, 70, 'progress-warning', 'var(--purple)'],
    [84, 84, 'progress-warning', 'var(--purple)'],
    [85, 85, 'progress-critical', 'var(--danger)'],
    [100, 100, 'progress-blocked', 'var(--danger)'],
    [130, 100, 'progress-blocked', 'var(--danger)'],
    [-5, 0, 'progress-normal', 'var(--purple)'],
  ])('usage %s %% draws a bar %s %% wide, %s, %s', (percent, width, barClass, color) => {
    const f = storageFigures({ usage_percent: percent });
    expect([f.usagePercent, f.barWidth, f.barClass, f.barColor]).toEqual([
      percent,
      width,
      barClass,
      color,
    ]);
  });

  it.each([
    ['metrics {}', {}],
    ['null', null],
    ['a text', 'oops'],
    [
      'wrong-shaped members',
      {
        usage_percent: 'x',
        files: [],
        database: { tables: 'no' },
        formatted_used: '',
        status: 'odd',
      },
    ],
  ])('%s gives every fallback', (_name, metrics) => {
    expect(storageFigures(metrics)).toEqual({
      statusLevel: 'normal',
      statusClass: 'status-normal',
      statusLabel: 'SAUDÁVEL',
      used: '0 B',
      // The fallback "10.0 GB" with the comma, its digits kept.
      quota: '10,0 GB',
      available: '10,0 GB',
      usagePercent: 0,
      barWidth: 0,
      barLevel: 'normal',
      barClass: 'progress-normal',
      barColor: 'var(--purple)',
      filesTotal: '0 B',
      filesCount: 0,
      topUploaders: [],
      databaseOrgEstimated: '0 B',
      databaseTotal: '0 B',
      tables: [],
      tableCount: 0,
      userName: '',
      userUsed: '0 B',
      userFilesCount: 0,
      userPercentOfOrg: 0,
    });
  });

  it.each([
    ['blocked', 'status-blocked', 'BLOQUEADO'],
    ['critical', 'status-critical', 'CRÍTICO'],
    ['warning', 'status-warning', 'ATENÇÃO'],
    ['healthy', 'status-normal', 'SAUDÁVEL'],
  ])('status %s is tagged %s', (status, statusClass, label) => {
    const f = storageFigures({ status });
    expect([f.statusClass, f.statusLabel]).toEqual([statusClass, label]);
  });

  it('reads the server figures as given', () => {
    const f = storageFigures({
      formatted_used: '2.1 GB',
      formatted_quota: '10 GB',
      formatted_available: '7.9 GB',
      usage_percent: '21',
      files: { formatted_total: '1.8 GB', total_files: 42, top_uploaders: [{ user_id: 1 }, null] },
      database: {
        formatted_org_estimated: '300 MB',
        formatted_total_database: '9 GB',
        tables: [{ table_name: 'a' }, { table_name: 'b' }],
      },
      current_user_storage: {
        user_name: 'Ana',
        formatted_used: '1 GB',
        files_count: 3,
        percent_of_org: 47.6,
      },
    });
    expect(f).toMatchObject({
      used: '2,1 GB',
      quota: '10 GB',
      available: '7,9 GB',
      usagePercent: 21,
      barWidth: 21,
      filesTotal: '1,8 GB',
      filesCount: 42,
      topUploaders: [{ user_id: 1 }],
      databaseOrgEstimated: '300 MB',
      databaseTotal: '9 GB',
      tableCount: 2,
      userName: 'Ana',
      userUsed: '1 GB',
      userFilesCount: 3,
      userPercentOfOrg: 47.6,
    });
  });

  it.each([
    [42.5, 42.5],
    [140, 100],
    [-1, 0],
    [undefined, 0],
    ['12', 12],
  ])('a row share of %s is %s %% wide', (value, width) => {
    expect(percentWidth(value)).toBe(width);
  });
});

describe('localSizeText', () => {
  it.each([
    ['83.4 KB', '83,4 KB'],
    ['10.0 GB', '10,0 GB'],
    ['1.50 MB', '1,50 MB'],
    ['275 MB', '275 MB'],
    ['1,2 GB', '1,2 GB'],
    ['Cota disponível', 'Cota disponível'],
    [null, ''],
  ])('localSizeText(%o)', (value, text) => expect(localSizeText(value)).toBe(text));
});
