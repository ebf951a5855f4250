// Rasterises SVG sprites with SDL_image (the same nanosvg the game uses) into one
// labelled PNG sheet, so the art can be reviewed as the game will decode it.
//
//   g++ -std=c++20 -O1 art-tools/contact_sheet.cpp -o /tmp/contact_sheet
//       $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)     (one line)
//   /tmp/contact_sheet OUT.png CELL [--fit|--native] [--bg=checker|dark|light] FILE.svg...
//
// --fit rasterises each sprite at the size that fits the cell (crisp, like a scaled
// UI image); --native draws it at its own size, shrunk only when it does not fit.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

SDL_Surface* LoadSvg(const std::string& file, int maxW, int maxH, bool fit, int* nativeW, int* nativeH) {
  SDL_Surface* native = IMG_Load(file.c_str());
  if (!native) return nullptr;
  *nativeW = native->w;
  *nativeH = native->h;
  if (!fit && native->w <= maxW && native->h <= maxH) return native;
  const double s = std::min(double(maxW) / native->w, double(maxH) / native->h);
  const int w = std::max(1, int(native->w * s));
  const int h = std::max(1, int(native->h * s));
  SDL_FreeSurface(native);
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return sized;
}

std::string BaseName(const std::string& file) {
  std::string b = file.substr(file.find_last_of('/') + 1);
  const auto dot = b.rfind('.');
  return dot == std::string::npos ? b : b.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUT.png CELL [--fit|--native] [--bg=...] FILES...\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const int cell = std::atoi(argv[2]);
  bool fit = true;
  std::string bg = "checker";
  std::vector<std::string> files;
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--fit")) fit = true;
    else if (!std::strcmp(argv[i], "--native")) fit = false;
    else if (!std::strncmp(argv[i], "--bg=", 5)) bg = argv[i] + 5;
    else files.push_back(argv[i]);
  }
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
  const int label = 16;
  const int cols = std::max(1, std::min<int>(int(files.size()), 1600 / (cell + 8)));
  const int rows = int((files.size() + cols - 1) / cols);
  const int cw = cell + 8, ch = cell + 8 + label;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cw, rows * ch, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 250, 250, 250, 255));
  for (size_t i = 0; i < files.size(); ++i) {
    const int x0 = int(i % cols) * cw + 4, y0 = int(i / cols) * ch + 4;
    for (int yy = 0; yy < cell; yy += 8)
      for (int xx = 0; xx < cell; xx += 8) {
        SDL_Rect r{x0 + xx, y0 + yy, 8, 8};
        Uint8 v = ((xx / 8 + yy / 8) % 2) ? 205 : 230;
        if (bg == "dark") v = ((xx / 8 + yy / 8) % 2) ? 50 : 60;
        if (bg == "light") v = 255;
        SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, v, v, v, 255));
      }
    int nw = 0, nh = 0;
    SDL_Surface* s = LoadSvg(files[i], cell, cell, fit, &nw, &nh);
    std::string text = BaseName(files[i]);
    if (s) {
      SDL_Rect dst{x0 + (cell - s->w) / 2, y0 + (cell - s->h) / 2, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(s, nullptr, sheet, &dst);
      SDL_FreeSurface(s);
      text += " " + std::to_string(nw) + "x" + std::to_string(nh);
    } else {
      text += " FAILED";
    }
    if (font) {
      SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{30, 30, 30, 255});
      if (t) {
        SDL_Rect dst{x0, y0 + cell + 2, std::min(t->w, cw - 4), t->h};
        SDL_Rect src{0, 0, dst.w, t->h};
        SDL_BlitSurface(t, &src, sheet, &dst);
        SDL_FreeSurface(t);
      }
    }
  }
  const int rc = IMG_SavePNG(sheet, out.c_str());
  SDL_FreeSurface(sheet);
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return rc == 0 ? 0 : 1;
}
