/* The cheapest honest version of the game's screens, for bench/window_figures.py to measure the
   game against: a window of the frame's size painted in software (its own pixels, as the game's
   window is), showing the board's background picture scaled to fit.

     yardstick WxH SECONDS clock|fade|still ASSET_DIR

   clock: the game clock's text (Inconsolata at the clock's size) drawn again 60 times a second,
   only its rectangle painted and sent to the display. fade: the whole window darkened from the
   picture it holds and sent whole, 60 times a second, in 1 s fades. still: painted once, then
   asleep until the window closes or the time is up. Built by the figures script with cc; not part
   of the game's build. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Every channel of `from` times keep / 255, into `to`: eight channels at a time, as the game's
   own fade blends. */
typedef Uint8 Bytes __attribute__((vector_size(8)));
typedef Uint16 Wide __attribute__((vector_size(16)));

static void darken(const SDL_Surface* from, SDL_Surface* to, unsigned keep) {
  const Wide k = {keep, keep, keep, keep, keep, keep, keep, keep};
  for (int y = 0; y < to->h; ++y) {
    const Uint8* s = (const Uint8*)from->pixels + y * from->pitch;
    Uint8* d = (Uint8*)to->pixels + y * to->pitch;
    for (int i = 0; i + 8 <= to->w * 4; i += 8) {
      Bytes two;
      memcpy(&two, s + i, 8);
      const Wide v = __builtin_convertvector(two, Wide) * k;
      two = __builtin_convertvector((v + 1 + (v >> 8)) >> 8, Bytes);
      memcpy(d + i, &two, 8);
    }
  }
}

int main(int argc, char** argv) {
  int w = 0, h = 0;
  if (argc < 5 || sscanf(argv[1], "%dx%d", &w, &h) != 2) {
    fprintf(stderr, "usage: yardstick WxH SECONDS clock|fade|still ASSET_DIR\n");
    return 2;
  }
  const double seconds = atof(argv[2]);
  const char* mode = argv[3];
  char path[4096];
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, w, h, 0);
  if (!window) return 1;
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  snprintf(path, sizeof path, "%s/1920x1080/background_ingame.png", argv[4]);
  SDL_Surface* picture = IMG_Load(path);
  SDL_Surface* held = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32,
                                                     screen->format->format);
  if (picture) SDL_BlitScaled(picture, NULL, held, NULL);
  SDL_BlitSurface(held, NULL, screen, NULL);
  SDL_UpdateWindowSurface(window);
  snprintf(path, sizeof path, "%s/Inconsolata-Regular.ttf", argv[4]);
  TTF_Font* font = TTF_OpenFont(path, (int)(h / 540.0 * 960 / 14));
  const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
  const Uint64 frame = freq / 60;
  Uint64 next = start;
  int hundredths = 6000;
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return 0;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    if ((double)(now - start) / freq >= seconds) break;
    if (strcmp(mode, "still") == 0) {
      SDL_WaitEventTimeout(NULL, 1000);
      continue;
    }
    if (now < next) {
      SDL_Delay((Uint32)((next - now) * 1000 / freq) + 1);
      continue;
    }
    next += frame;
    if (strcmp(mode, "fade") == 0) {
      const double t = (double)(now - start) / freq;
      const double phase = t - (int)t;
      const unsigned keep = (unsigned)(255 * (phase < 0.5 ? 1 - 2 * phase : 2 * phase - 1));
      darken(held, screen, keep);
      SDL_UpdateWindowSurface(window);
      continue;
    }
    hundredths = hundredths > 0 ? hundredths - 2 : 6000;
    char text[16];
    snprintf(text, sizeof text, "%02d:%02d:%02d", hundredths / 6000, hundredths % 6000 / 100,
             hundredths % 100);
    SDL_Color colour = {22, 53, 73, 255};
    SDL_Surface* drawn = font ? TTF_RenderUTF8_Blended(font, text, colour) : NULL;
    if (!drawn) continue;
    SDL_Rect at = {w - drawn->w - w / 40, h / 40, drawn->w, drawn->h};
    SDL_BlitSurface(held, &at, screen, &at);
    SDL_BlitSurface(drawn, NULL, screen, &at);
    SDL_UpdateWindowSurfaceRects(window, &at, 1);
    SDL_FreeSurface(drawn);
  }
  return 0;
}
