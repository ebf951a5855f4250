/*
 * Registers two object templates, each with a factory that assembles its object in code. A
 * function-local static holds each registration, so the first call registers and later calls
 * return the same reference. In the floating text the root carries the placing and the scripts,
 * while a child carries the drawing and the animation; both scripts are handed that child's text
 * directly.
 */
#include "services/HubTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/AnimationLibrary.h"
#include "platform/ui/Animator.h"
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
    // The root keeps the place, colour and scale it is given; the label under it pops, rises
    // and fades on its own.
    GameObject* go = GameObject::Create("FlyText");
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta({360, 110});
    GameObject* labelObject = GameObject::Create("Label", go->transform());
    auto* labelRect = labelObject->AddComponent<RectTransform>();
    // Anchors on the parent's opposite corners with a zero size delta make the label fill the
    // root's 360 by 110 area.
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* label = labelObject->AddComponent<Text>();
    label->fontSize = 64;
    label->bold = true;
    label->wrap = false;
    label->alignment = TextAlign::MiddleCenter;
    auto* outline = labelObject->AddComponent<Outline>();
    outline->effectColor = Color::FromBytes(0x26, 0x32, 0x38);
    outline->effectDistance = 4;
    auto* motion = labelObject->AddComponent<Animator>();
    // The pop and fade must run on unscaled time, because HPText puts the object away after a real
    // second even when the game is paused.
    motion->updateMode = Animator::UpdateMode::UnscaledTime;
    motion->SetController(AnimationLibrary::Controller("floating_text"));
    auto* hpText = go->AddComponent<HPText>();
    // HPText::Awake searches only for references that are still empty.
    hpText->Text = label;
    hpText->RectTransform = rect;
    go->AddComponent<::FlyText>()->text = label;
    return go;
  });
  return text;
}
