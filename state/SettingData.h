#pragma once
// Sound, music and blood-display settings, kept in the player record.

struct SettingData {
  int BloodType = 0;  // 0 first blood effect, 1 second, 2 no blood
  bool Sound = true;
  bool BGM = true;

  template <class V>
  void Fields(V& v) {
    v("BloodType", BloodType);
    v("Sound", Sound);
    v("BGM", BGM);
  }
};
