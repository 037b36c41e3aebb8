/* Loaded into the game with LD_PRELOAD by bench/window_figures.py: every texture the game asks
   SDL for (from a picture or empty) appends "MONOTONIC_SECONDS WIDTH HEIGHT" to the file named by
   QUIB_TEXTURE_LOG, so a figure can count those made in any stretch of time. Textures SDL makes
   inside itself are not seen, so each the game asked for counts once. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note(int w, int h) {
  static FILE* log;
  if (!log) {
    const char* path = getenv("QUIB_TEXTURE_LOG");
    if (!path || !(log = fopen(path, "a"))) return;
  }
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  fprintf(log, "%.6f %d %d\n", t.tv_sec + t.tv_nsec / 1e9, w, h);
  fflush(log);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  static SDL_Texture* (*real)(SDL_Renderer*, SDL_Surface*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_CreateTextureFromSurface");
  SDL_Texture* made = real(renderer, surface);
  if (made && surface) note(surface->w, surface->h);
  return made;
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  static SDL_Texture* (*real)(SDL_Renderer*, Uint32, int, int, int);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_CreateTexture");
  SDL_Texture* made = real(renderer, format, access, w, h);
  if (made) note(w, h);
  return made;
}
