/* Loaded into the game with LD_PRELOAD by bench/window_figures.py: appends to the file named by
   QUIB_PRESENT_LOG "P MONOTONIC_SECONDS" for every picture the game sends to its window and
   "E MONOTONIC_SECONDS" each time it has read all waiting events (a frame's start, just after the
   last one ended). A picture's gap, as a player waits for it, runs from the "E" before it. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note(char what) {
  static FILE* log;
  if (!log) {
    const char* path = getenv("QUIB_PRESENT_LOG");
    if (!path || !(log = fopen(path, "a"))) return;
  }
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  fprintf(log, "%c %.6f\n", what, t.tv_sec + t.tv_nsec / 1e9);
}

int SDL_PollEvent(SDL_Event* event) {
  static int (*real)(SDL_Event*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int any = real(event);
  if (!any) note('E');
  return any;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  const int result = real(window, rects, count);
  note('P');
  return result;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const int result = real(window);
  note('P');
  return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  note('P');
}
