#include "services/HubTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/CloneableObject.h"
#include "services/FlyText.h"
#include "services/HPText.h"

const Template& HubTemplates::Cloneable() {
  static const Template& debris = Templates::Register("Cloneable", [] {
    GameObject* go = GameObject::Create("Cloneable");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSortingLayerName("Effects");
    // No collider: debris falls through the ground and off the battlefield, where it is
    // taken back.
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CloneableObject>();
    return go;
  });
  return debris;
}

const Template& HubTemplates::FlyText() {
  static const Template& text = Templates::Register("FlyText", [] {
    GameObject* go = GameObject::Create("FlyText");
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta({360, 110});
    auto* label = go->AddComponent<Text>();
    label->fontSize = 64;
    label->bold = true;
    label->wrap = false;
    label->alignment = TextAlign::MiddleCenter;
    auto* outline = go->AddComponent<Outline>();
    outline->effectColor = Color::FromBytes(0x26, 0x32, 0x38);
    outline->effectDistance = 4;
    go->AddComponent<HPText>();
    go->AddComponent<::FlyText>();
    return go;
  });
  return text;
}
