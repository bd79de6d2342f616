#include "engine/physics/bullet_shapes.h"

#include <btBulletCollisionCommon.h>

#include <LinearMath/btConvexHullComputer.h>
#include <cmath>

#include "engine/physics/mass_properties.h"

namespace lb::physics {
namespace {

btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Point p of the body frame expressed in the centre-of-mass frame.
Vec3 IntoFrame(const MassFrame& frame, const Vec3& p) {
  return glm::inverse(frame.rotation) * (p - frame.center);
}

// A lathe's hull in Bullet: an ordinary convex hull of the ring points (for everything Bullet asks
// of a hull), but with its own support function. Along a direction d, the farthest point of a ring
// is the one whose angle is nearest d's angle about the axis, the same for every ring, so one scan
// of the angles and one look per ring find it. Its shape type is a custom convex one, so that
// Bullet's collision code calls this support function instead of scanning the points.
class LatheHullShape : public btConvexHullShape {
 public:
  // `to_shape` places the lathe's own frame (axis along y) in the shape's frame.
  LatheHullShape(const LatheShape& lathe, const btTransform& to_shape)
      : segments_(lathe.segments), to_shape_(to_shape) {
    m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    for (const Vec2& ring : lathe.outline) rings_.emplace_back(ring.x, ring.y);
    const float step = 2.0f * kPi / static_cast<float>(segments_);
    for (int i = 0; i < segments_; ++i) {
      const float a = step * static_cast<float>(i);
      cos_.push_back(std::cos(a));
      sin_.push_back(std::sin(a));
    }
    for (const Vec3& p : LathePoints(lathe)) addPoint(to_shape_ * ToBt(p), false);
    recalcLocalAabb();
  }

  btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
    const btVector3 d = to_shape_.getBasis().transpose() * direction;
    size_t best_ring = 0;
    float best = -BT_LARGE_FLOAT;
    const int i = Nearest(d);
    const float along = cos_[static_cast<size_t>(i)] * d.x() + sin_[static_cast<size_t>(i)] * d.z();
    for (size_t k = 0; k < rings_.size(); ++k) {
      const float value = rings_[k].x * along + rings_[k].y * d.y();
      if (value > best) {
        best = value;
        best_ring = k;
      }
    }
    const Vec2 ring = rings_[best_ring];
    const btVector3 local(ring.x * cos_[static_cast<size_t>(i)], ring.y,
                          ring.x * sin_[static_cast<size_t>(i)]);
    return to_shape_ * local;
  }

  void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions,
                                                         btVector3* out, int count) const override {
    for (int j = 0; j < count; ++j) {
      out[j] = localGetSupportingVertexWithoutMargin(directions[j]);
      out[j][3] = out[j].dot(directions[j]);
    }
  }

  const char* getName() const override { return "LatheHull"; }

 private:
  // The ring point whose angle about the axis is nearest the direction's: the one farthest along
  // it (a scan of the few angles is cheaper than an arc tangent).
  int Nearest(const btVector3& d) const {
    int best = 0;
    float best_along = cos_[0] * d.x() + sin_[0] * d.z();
    for (int i = 1; i < segments_; ++i) {
      const float along =
          cos_[static_cast<size_t>(i)] * d.x() + sin_[static_cast<size_t>(i)] * d.z();
      if (along > best_along) {
        best_along = along;
        best = i;
      }
    }
    return best;
  }

  std::vector<Vec2> rings_;
  int segments_;
  std::vector<float> cos_, sin_;
  btTransform to_shape_;
};

}  // namespace

std::vector<Vec3> LathePoints(const LatheShape& lathe, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::vector<Vec3>{};
  };
  if (lathe.segments < 3) return fail("a lathe needs at least 3 segments");
  if (lathe.segments > 1024) return fail("a lathe has at most 1024 segments");
  std::vector<Vec3> points;
  for (const Vec2& ring : lathe.outline) {
    if (!std::isfinite(ring.x) || !std::isfinite(ring.y) || ring.x < 0.0f) {
      return fail("a lathe's outline needs finite, non-negative radii");
    }
    if (ring.x == 0.0f) {
      points.emplace_back(0.0f, ring.y, 0.0f);
      continue;
    }
    for (int i = 0; i < lathe.segments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lathe.segments);
      points.emplace_back(ring.x * std::cos(a), ring.y, ring.x * std::sin(a));
    }
  }
  return points;
}

ShapeHolder::ShapeHolder() = default;
ShapeHolder::~ShapeHolder() {
  root_ = nullptr;
  // Compounds refer to their children: destroy parents (added last) first.
  while (!shapes_.empty()) shapes_.pop_back();
}

HullMesh ComputeConvexHull(const std::vector<Vec3>& points) {
  HullMesh out;
  if (points.size() < 4) return out;
  btConvexHullComputer computer;
  computer.compute(&points[0].x, sizeof(Vec3), static_cast<int>(points.size()), 0.0f, 0.0f);
  for (int i = 0; i < computer.vertices.size(); ++i) {
    const btVector3& v = computer.vertices[i];
    out.vertices.emplace_back(v.x(), v.y(), v.z());
  }
  for (int f = 0; f < computer.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
    const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
    const int v0 = first->getSourceVertex();
    int v1 = edge->getSourceVertex();
    edge = edge->getNextEdgeOfFace();
    while (edge != first) {
      const int v2 = edge->getSourceVertex();
      out.indices.insert(out.indices.end(), {static_cast<uint32_t>(v0), static_cast<uint32_t>(v1),
                                             static_cast<uint32_t>(v2)});
      v1 = v2;
      edge = edge->getNextEdgeOfFace();
    }
  }
  return out;
}

// Builds one node of the tree. With `move_into`, the node is expressed in that centre-of-mass
// frame (a hull's points are moved; other shapes are wrapped in a compound by the caller).
btCollisionShape* BuildNode(const Shape& shape, const MassFrame* move_into, ShapeHolder& out,
                            std::string& error) {
  btCollisionShape* made = nullptr;
  if (const auto* s = std::get_if<SphereShape>(&shape)) {
    if (!(s->radius > 0.0f))
      error = "sphere radius must be positive";
    else
      made = new btSphereShape(s->radius);
  } else if (const auto* b = std::get_if<BoxShape>(&shape)) {
    if (!(b->half_extents.x > 0 && b->half_extents.y > 0 && b->half_extents.z > 0))
      error = "box half extents must be positive";
    else
      made = new btBoxShape(ToBt(b->half_extents));
  } else if (const auto* c = std::get_if<CapsuleShape>(&shape)) {
    if (!(c->radius > 0.0f) || !(c->height >= 0.0f))
      error = "capsule radius must be positive";
    else
      made = new btCapsuleShape(c->radius, c->height);
  } else if (const auto* h = std::get_if<ConvexHullShape>(&shape)) {
    const HullMesh hull = ComputeConvexHull(h->points);
    if (hull.indices.empty()) {
      error = "convex hull needs at least four points that are not all in one plane";
    } else {
      auto* hull_shape = new btConvexHullShape();
      for (const Vec3& v : hull.vertices) {
        if (!Finite(v)) error = "convex hull point is not finite";
        hull_shape->addPoint(ToBt(move_into ? IntoFrame(*move_into, v) : v), false);
      }
      hull_shape->recalcLocalAabb();
      made = hull_shape;
    }
  } else if (const auto* l = std::get_if<LatheShape>(&shape)) {
    const std::vector<Vec3> points = LathePoints(*l, &error);
    if (error.empty() && ComputeConvexHull(points).indices.empty()) {
      error = "a lathe needs rings that enclose a volume";
    }
    if (error.empty()) {
      btTransform to_shape = btTransform::getIdentity();
      if (move_into) {
        const Quat inv = glm::inverse(move_into->rotation);
        to_shape = btTransform(ToBt(inv), ToBt(inv * -move_into->center));
      }
      made = new LatheHullShape(*l, to_shape);
    }
  } else if (const auto* m = std::get_if<TriangleMeshShape>(&shape)) {
    if (m->indices.size() < 3 || m->indices.size() % 3 != 0) {
      error = "triangle mesh needs whole triangles";
    } else {
      std::vector<float> verts;
      for (const Vec3& v : m->vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
      std::vector<int> idx;
      for (uint32_t i : m->indices) {
        if (i >= m->vertices.size()) error = "triangle mesh index out of range";
        idx.push_back(static_cast<int>(i));
      }
      if (error.empty()) {
        out.vertex_data_.push_back(std::move(verts));
        out.index_data_.push_back(std::move(idx));
        auto mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(m->indices.size() / 3), out.index_data_.back().data(),
            3 * static_cast<int>(sizeof(int)), static_cast<int>(m->vertices.size()),
            out.vertex_data_.back().data(), 3 * static_cast<int>(sizeof(float)));
        made = new btBvhTriangleMeshShape(mesh.get(), true);
        out.meshes_.push_back(std::move(mesh));
      }
    }
  } else if (const auto* comp = std::get_if<CompoundShape>(&shape)) {
    if (comp->children.empty()) {
      error = "compound shape has no children";
    } else {
      auto* compound = new btCompoundShape(true, static_cast<int>(comp->children.size()));
      out.shapes_.emplace_back(compound);  // owned now, so an error below frees it
      for (const CompoundChild& child : comp->children) {
        if (std::holds_alternative<TriangleMeshShape>(child.shape)) {
          error = "a triangle mesh cannot be a compound child";
          break;
        }
        btCollisionShape* child_shape = BuildNode(child.shape, nullptr, out, error);
        if (!child_shape) break;
        compound->addChildShape(
            btTransform(ToBt(glm::normalize(child.rotation)), ToBt(child.position)), child_shape);
      }
      // The compound was stored before its children; keep parents after children so they are
      // destroyed first.
      for (size_t i = 0; i < out.shapes_.size(); ++i) {
        if (out.shapes_[i].get() == compound) {
          auto owned = std::move(out.shapes_[i]);
          out.shapes_.erase(out.shapes_.begin() + static_cast<std::ptrdiff_t>(i));
          out.shapes_.push_back(std::move(owned));
          break;
        }
      }
      return error.empty() ? compound : nullptr;
    }
  }
  if (made) out.shapes_.emplace_back(made);
  return error.empty() ? made : nullptr;
}

std::string BuildShape(const Shape& shape, bool dynamic, const std::optional<Vec3>& center_override,
                       ShapeHolder& out, MassFrame& frame) {
  frame = MassFrame{};
  std::string error;
  if (dynamic && std::holds_alternative<TriangleMeshShape>(shape)) {
    return "a triangle mesh can only be static";
  }
  if (!dynamic) {
    out.root_ = BuildNode(shape, nullptr, out, error);
    return error;
  }
  if (center_override && !Finite(*center_override)) return "centre of mass is not finite";

  // Work out the mass frame first: exact for hulls, Bullet's own for the rest.
  glm::mat3 inertia(0.0f);
  Vec3 center(0.0f);
  const bool hull_like =
      std::holds_alternative<ConvexHullShape>(shape) || std::holds_alternative<LatheShape>(shape);
  if (hull_like) {
    std::vector<Vec3> points;
    if (const auto* h = std::get_if<ConvexHullShape>(&shape)) {
      points = h->points;
    } else {
      points = LathePoints(std::get<LatheShape>(shape), &error);
      if (!error.empty()) return error;
    }
    const HullMesh hull = ComputeConvexHull(points);
    const MassProperties props = ComputeMeshMassProperties(hull.vertices, hull.indices);
    if (props.volume <= 0.0f) return "convex hull encloses no volume";
    center = props.center_of_mass;
    inertia = props.inertia_per_mass;
  } else {
    btCollisionShape* probe = BuildNode(shape, nullptr, out, error);
    if (!probe) return error;
    btVector3 local(0, 0, 0);
    probe->calculateLocalInertia(1.0f, local);
    inertia = glm::mat3(1.0f);
    inertia[0][0] = local.x();
    inertia[1][1] = local.y();
    inertia[2][2] = local.z();
    out.root_ = probe;
  }
  if (center_override) {
    inertia = ShiftInertia(inertia, center, *center_override);
    center = *center_override;
  }
  const PrincipalAxes axes = Diagonalize(inertia);
  frame.center = center;
  frame.rotation = axes.rotation;
  frame.inertia_per_mass = axes.moments;

  const bool identity =
      glm::length(center) < 1e-7f && std::abs(std::abs(axes.rotation.w) - 1.0f) < 1e-7f;
  if (hull_like) {
    out.root_ = BuildNode(shape, identity ? nullptr : &frame, out, error);
    return error;
  }
  if (identity) return error;
  // Any other shape moves into the mass frame inside a one-child compound.
  auto* compound = new btCompoundShape(false, 1);
  const Quat inv = glm::inverse(frame.rotation);
  compound->addChildShape(btTransform(ToBt(inv), ToBt(inv * -frame.center)), out.root_);
  out.shapes_.emplace_back(compound);
  out.root_ = compound;
  return error;
}

}  // namespace lb::physics
