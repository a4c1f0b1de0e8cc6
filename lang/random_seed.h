#pragma once

// random() goes on from this seed, as after a program's own random(n, seed): a checker gives
// every case the same sequence, so a case is reproducible.
void seed_random(unsigned seed);
