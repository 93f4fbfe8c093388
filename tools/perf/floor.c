/* The least memory a program on the game's stack holds: a window painted by SDL's software renderer, one
 * font, a store, the mixer playing a WAV as music and, with --picture, one opaque picture the size of the
 * window, made the way the game makes its background. Run it under tools/perf/firstpaint for its peak.
 *
 *   cc -O2 -o floor tools/perf/floor.c $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer sqlite3)
 *   firstpaint --settle 3 --idle 5 -- ./floor [--picture FILE] [--music FILE.wav]
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sqlite3.h>
#include <string.h>

int main(int argc, char** argv) {
  const char* picture = NULL;
  const char* music = NULL;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!strcmp(argv[i], "--picture")) picture = argv[++i];
    else if (!strcmp(argv[i], "--music")) music = argv[++i];
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 612, 1088,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : NULL;
  if (!r) return 1;
  TTF_Init();
  TTF_Font* f = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 32);
  SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* ts = f ? TTF_RenderUTF8_Blended(f, "Slide the blocks. Free the red one.", white) : NULL;
  SDL_Texture* text = ts ? SDL_CreateTextureFromSurface(r, ts) : NULL;
  SDL_Rect at = {20, 300, ts ? ts->w : 0, ts ? ts->h : 0};
  SDL_Texture* back = NULL;
  if (picture) {
    /* Decoded, stretched to the window straight from its four-byte pixels, then handed to the renderer. */
    SDL_Surface* full = IMG_Load(picture);
    SDL_Surface* fit = full ? SDL_CreateRGBSurfaceWithFormat(0, 612, 1088, 32, full->format->format) : NULL;
    if (fit && SDL_SoftStretchLinear(full, NULL, fit, NULL) == 0) back = SDL_CreateTextureFromSurface(r, fit);
    SDL_FreeSurface(full);
    SDL_FreeSurface(fit);
  }
  sqlite3* db = NULL;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "create table prefs(k text primary key, v text); insert into prefs values('music', '1');", 0, 0, 0);
  for (int frame = 0; frame < 900; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_RenderClear(r);
    if (back) SDL_RenderCopy(r, back, NULL, NULL);
    if (text) SDL_RenderCopy(r, text, NULL, &at);
    SDL_RenderPresent(r);
    if (frame == 0 && music && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
      Mix_Music* m = Mix_LoadMUS(music);
      if (m) Mix_PlayMusic(m, -1);
    }
    SDL_Delay(16);
  }
  return 0;
}
