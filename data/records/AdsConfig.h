#pragma once
// The checkpoints from which interstitials, the remove-ads button and banners appear.

struct AdsConfig {
  int ShowAd = 0;
  int ShowRmAd = 0;
  int ShowBanner = 0;

  template <class V>
  void Fields(V& v) {
    v("ShowAd", ShowAd);
    v("ShowRmAd", ShowRmAd);
    v("ShowBanner", ShowBanner);
  }
};
