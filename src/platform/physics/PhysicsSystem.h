#pragma once
// Physics in the scene: one zero-gravity PhysicsWorld, stepped at a fixed rate from
// the frame's scaled time, with the bodies and shapes of the physics components.
// Reach it through scene.System<PhysicsSystem>(); the components do so themselves.
//
// Each physics run (after every Update and the tweens):
//  1. Objects shown, hidden or changed since the last run get, lose or rebuild their
//     bodies. A Rigidbody2D makes its object's body and the object's colliders become
//     its shapes. Colliders on an object without one under a fighter's body (a fist)
//     ride on that body as carried triggers; elsewhere (walls, food) they get a static
//     body of their own that follows the object's transform. Hidden objects have no
//     shapes.
//  2. Game code moves objects by setting positions. A dynamic body walks the
//     distance its object moved since physics last placed it, so walls stop it
//     however long the frame was; only Rigidbody2D::Teleport jumps. Followed bodies
//     are re-placed when their object moved. Shapes follow the object's world scale.
//  3. Up to kMaxStepsPerFrame fixed steps; the walk is split evenly across them.
//     Before each, carried shapes are placed where their objects are, measured from
//     where the carrier stands, so contacts find a fist where the rig holds it.
//  4. Positions of dynamic (and moving kinematic) bodies are written back to their
//     objects (x and y; z stays). Fixed-rotation bodies leave the rotation alone.
//  5. OnTriggerEnter2D / OnCollisionEnter2D go to every enabled component of the
//     object told, in the order the contacts began, skipping pairs in which either
//     object was destroyed or hidden meanwhile (a food item eaten in a callback is
//     not eaten again by a second fighter touching it in the same step).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {

class Scene;
class Transform;
class Rigidbody2D;
class BoxCollider2D;
class CircleCollider2D;

class PhysicsSystem : public SceneSystem {
 public:
  /// Steps beyond this in one frame are dropped: a stall must not snowball, and a long
  /// frame advances physics by at most this many fixed steps.
  static constexpr int kMaxStepsPerFrame = 4;

  explicit PhysicsSystem(Scene& scene);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  FramePhase Phase() const override { return FramePhase::Physics; }
  void Run(Scene& scene) override;
  void OnObjectRemoved(GameObject& object) override;

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }
  /// The body carrying the object's shapes; invalid before the first physics run after
  /// it was shown, while hidden, or when the object has no physics component.
  BodyId BodyOf(const GameObject& object) const;
  /// Shown objects whose solid shapes overlap the circle (world units), as the bodies
  /// stood after the last step, each once; `out` is cleared first. Triggers are not
  /// found. A fist uses it to hit whoever its circle already covers when it is armed.
  void OverlapCircle(Vec2 centre, float radius, std::vector<GameObject*>& out);
  /// The same for a circle collider where its object stands now, at its world scale.
  void Overlapping(const CircleCollider2D& circle, std::vector<GameObject*>& out);
  /// The circle Overlapping asks about: where the collider stands now, at its world scale.
  void Reach(const CircleCollider2D& circle, Vec2& centre, float& radius) const;
  /// The box round `object`'s own solid shapes as the bodies stand now; false when it has
  /// none. OverlapCircle finds the object only for a circle meeting this box, so a fist can
  /// tell that nobody it may hurt is within reach without walking the whole tree.
  bool SolidBox(const GameObject& object, Vec2& lo, Vec2& hi) const;
  /// Fixed steps the last run took (0 while the time scale is 0).
  int stepsLastRun() const { return stepsLastRun_; }

  // Lifecycle hooks of the physics components; nothing else calls these.
  /// Registers the component (on each OnEnable); its object is rebuilt next run.
  void Track(Rigidbody2D& body);
  void Track(BoxCollider2D& collider);
  void Track(CircleCollider2D& collider);
  /// The object was hidden (OnDisable): its body goes at the next run.
  void Changed(GameObject& object);
  /// The component is being deleted; never touches its object's transform, since at
  /// shutdown the parents may already be gone.
  void Untrack(Rigidbody2D& body);
  void Untrack(BoxCollider2D& collider);
  void Untrack(CircleCollider2D& collider);

 private:
  /// Either a box or a circle; the two have no common base besides Component.
  struct Collider {
    Collider(BoxCollider2D* b, CircleCollider2D* c) : box(b), circle(c) {}
    BoxCollider2D* box = nullptr;
    CircleCollider2D* circle = nullptr;
    bool enabled() const;
    ShapeId& shape() const;
    // Where a carried shape sits on its carrier's body (body space), as last placed.
    Vec2 at;
    Vec2 size;
    float angle = 0.f;
  };
  /// Everything physics knows about one object with physics components.
  struct Record {
    GameObject* object = nullptr;
    std::size_t index = 0;  // in records_
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider> colliders;
    BodyId body;
    PhysicsWorld::BodyRef ref;  // the body's record, so a step's calls skip the look-up
    BodyType type = BodyType::Kinematic;
    bool ownBody = false;  // made by the Rigidbody2D rather than following the transform
    bool shown = false;    // activeInHierarchy at the last rebuild
    bool dirty = true;
    bool failed = false;  // bad numbers refused (and logged once) until the next change
    bool listed = false;  // in busy_ (or next_)
    Vec2 placed;          // where physics last put the body (or saw the object)
    float placedAngle = 0.f;
    Vec2 seen;            // the object's world position before this run's steps
    Vec3 scale{1, 1, 1};  // world scale the shapes were made at
    // A collider object under a fighter (a fist) rides on the fighter's body: its
    // shapes are the carrier's, placed each step where the object is.
    Record* carrier = nullptr;
    std::vector<Record*> riders;  // on a carrier: the records riding on its body
  };
  struct Walker {
    PhysicsWorld::BodyRef body;
    Vec2 perStep;
  };
  /// Whether a record has anything to do, kept beside records_ (same index). A run
  /// visits only the busy ones: the thousands of food items, walls and resting fists cost
  /// it nothing until something tells the physics. Anything that changes a record makes
  /// it Busy until its next full visit.
  enum class Rest : std::uint8_t {
    Busy,    // visit in full
    Hidden,  // hidden, no body: only a change (which marks it) wakes it
    Off,     // shown, its one collider switched off: SetEnabled wakes it
    Still,   // its one collider on a static body: SetEnabled or its transform's mark wakes it
  };
  struct Poll {
    Rest rest = Rest::Busy;
    bool on = false;                    // the collider's switch at the last visit
    const bool* enabled = nullptr;      // Off, Still: the collider's switch
    const Transform* follow = nullptr;  // Still: where the body follows (watched)
    Vec2 placed;                        // Still: the body's place, turn and scale
    float angle = 0.f;
    Vec3 scale;
  };

  Record& Get(GameObject& object);
  void MarkDirty(Record& r);
  /// Busy from now: listed for the next visit, in index order as a pass over all
  /// records would reach it (this run if it lies ahead of the visit, else the next).
  void Stir(Record& r);
  void Settle(Record& r);
  /// Resting records whose transform was marked since the last run: busy if it moved.
  void TakeMarks();
  /// Assert builds: no resting record changed without telling the physics.
  void CheckRests() const;
  static bool Unmoved(const Transform::Placement& w, const Poll& p);
  Record* Find(const GameObject& object) const;
  void Erase(Record& r);
  void Untrack(GameObject& object, Collider c);
  void Forget(Collider c);
  static bool Empty(const Record& r) { return !r.rigidbody && r.colliders.empty(); }

  // Bodies and shapes (PhysicsSystemBodies.cpp).
  bool NeedsRebuild(const Record& r) const;
  void Rebuild(Record& r);
  void MakeBody(Record& r, BodyType type);
  void DropBody(Record& r);
  void AddShape(Record& r, Collider& c);
  void Board(Record& r, Record& carrier);
  Record* CarrierFor(Record& r, GameObject* above, bool wanted);
  bool PlaceCarried(Record& r, Collider& c, bool add);
  void PlaceRiders();
  void Reshape(Record& r, Vec3 scale);

  // One run (PhysicsSystem.cpp).
  int TakeSteps(const Scene& scene);
  void Follow(Record& r, int steps);
  void WriteBack(Record& r);
  void Deliver();

  PhysicsWorld world_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<Poll> polls_;    // one per record, same index
  std::vector<Record*> busy_;  // the busy records, sorted by index at each run's start
  std::vector<Record*> next_;  // stirred during a run behind its visit: the next run's
  std::vector<void*> marked_;  // Still records whose transform was marked (Transform::Watch)
  bool visiting_ = false;      // inside a run's pass over busy_
  std::size_t visitAt_ = 0;    // ... at this place in busy_
  std::unordered_map<const GameObject*, Record*> byObject_;
  // Reused every run so a steady frame allocates nothing.
  std::vector<Walker> walkers_;
  std::vector<Record*> moving_;
  std::vector<Record*> riding_;
  std::vector<Record*> orphans_;  // riders whose carrier lost its body during this run
  std::vector<ContactEvent> events_;
  std::vector<void*> found_;
  double accumulator_ = 0.0;
  int stepsLastRun_ = 0;
};

}  // namespace arena
