#pragma once
// Every sprite of one packaged sprite folder, by name (the file's base name). The game
// knows two folders by their short names, "equipment" and "icon_equipment".
#include <map>
#include <memory>
#include <string>
#include <vector>

class Sprite;

class SpriteLoader {
 public:
  // Loads every image of the folder at once; a folder with nothing in it is logged.
  explicit SpriteLoader(std::string path);

  // The sprite stored under `key`; null when there is none.
  std::shared_ptr<Sprite> GetSprite(const std::string& key) const;

  // The packaged path of a sprite folder named by the game ("equipment" ->
  // "sprites/equipment"); the one place where the two naming schemes meet.
  static std::string AssetFolder(const std::string& folder);

  std::map<std::string, std::shared_ptr<Sprite>> Sprites;
  std::string folderPath;
};
