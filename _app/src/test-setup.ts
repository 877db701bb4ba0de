// Shared set-up of the unit tests: nothing beyond Angular's TestBed for now.
export {};
