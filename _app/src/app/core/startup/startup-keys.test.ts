import { takeStartupKeys } from './startup-keys';

describe('takeStartupKeys', () => {
  it('hands the held keys over once and ends the holding', () => {
    let ended = 0;
    const view = {
      quorvantaHeldKeys: () => {
        ended++;
        return ['a', 'Tab'];
      },
    } as unknown as Window;
    expect(takeStartupKeys(view)).toEqual(['a', 'Tab']);
    expect(takeStartupKeys(view)).toEqual([]);
    expect(ended).toBe(1);
  });

  it('gives nothing where the page shell held nothing', () => {
    expect(takeStartupKeys({} as Window)).toEqual([]);
  });
});
