#include "services/HubTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "services/CloneableObject.h"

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
