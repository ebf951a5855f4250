#pragma once
// The equipment screen's three parts (the spelling is the stored one).
enum class InventoryPart : int { Equippped = 0, Evolve = 1, Craft = 2 };
