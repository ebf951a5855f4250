#pragma once
// Small value types shared by the physics components.

// How a body moves: dynamic bodies obey forces and contacts, kinematic bodies move only as
// code tells them (velocity, MovePosition, their transform), static bodies never move.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: integrated over the next fixed step (velocity change = force x step / mass).
// Impulse: an instant velocity change of impulse / mass.
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Degrees of freedom a body gives up.
enum class RigidbodyConstraints2D { None = 0, FreezeRotation = 4 };
