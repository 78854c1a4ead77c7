/*
 * Builds detached object trees from scene and template JSON in two passes. BuildObject recurses
 * through the description, creating objects, linking transforms and recording ids, while
 * AddComponents makes components and queues their fields in the Build. ResolveFields then reads
 * that queue once the ids are known, so a reference may point to an object further down the file.
 * The queue holds pointers into the JSON and the id maps, so both must outlive the second pass. If
 * either pass fails, Discard frees what was created and the caller gets an error naming the place.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace orv {

using Json = nlohmann::json;

namespace {
// A key outside this list fails the build, so a new object field must be added here as well as in
// BuildObject.
const char* const kObjectKeys[] = {"id", "name", "tag", "layer", "active", "transform", "components", "children", "template"};

// Gives 7 and "7" the same text, matching how ReadObjectRef looks ids up. Other kinds of value
// give an empty text, which BuildObject refuses as an id.
std::string IdText(const Json& id) {
  if (id.is_string()) return id.get<std::string>();
  if (id.is_number_integer()) return std::to_string(id.get<long long>());
  return {};
}
}  // namespace

// Yields text such as: level.json: object "Door" (id 7). It accepts values that are not objects,
// because BuildObject calls it before checking the kind.
std::string DescribeObject(const std::string& file, const Json& desc) {
  std::string s = file + ": object";
  if (desc.is_object() && desc.contains("name") && desc["name"].is_string()) s += " \"" + desc["name"].get<std::string>() + "\"";
  if (desc.is_object() && desc.contains("id")) s += " (id " + IdText(desc["id"]) + ")";
  return s;
}

Result<std::vector<GameObject*>> SceneLoader::BuildScene(const std::string& file, const Json& doc) {
  using R = Result<std::vector<GameObject*>>;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    return R::Fail(file + ": a scene is {\"objects\": [...]}");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "name") return R::Fail(file + ": " + it.key() + ": unknown field");
  Build b;
  // Each id map is allocated on its own, so pointers and references to it stay valid when nested
  // templates make the vector grow.
  b.idSpaces.push_back(std::make_unique<std::map<std::string, GameObject*>>());
  auto& ids = *b.idSpaces.back();
  std::vector<GameObject*> roots;
  for (const auto& desc : doc["objects"]) {
    auto r = BuildObject(b, file, desc, ids, nullptr);
    if (!r.ok()) {
      Discard(b);
      return R::Fail(r.error());
    }
    roots.push_back(r.value());
  }
  if (auto s = ResolveFields(b); !s.ok()) {
    Discard(b);
    return R::Fail(s.error());
  }
  return R::Ok(std::move(roots));
}

Result<GameObject*> SceneLoader::BuildTemplate(const Prefab& prefab) {
  Build b;
  // Going in by path puts the root template on templateStack too, so a descendant that names it
  // again is caught at once.
  auto r = BuildFromTemplate(b, prefab.file, "template \"" + prefab.path + "\"", prefab.path);
  if (!r.ok()) {
    Discard(b);
    return r;
  }
  if (auto s = ResolveFields(b); !s.ok()) {
    Discard(b);
    return Result<GameObject*>::Fail(s.error());
  }
  return r;
}

Result<GameObject*> SceneLoader::BuildFromTemplate(Build& b, const std::string& file, const std::string& where,
                                                   const std::string& path) {
  using R = Result<GameObject*>;
  // If A holds B and B holds A, the stack is [A, B] when A comes up again, and the build fails
  // instead of recursing forever. Using one template twice side by side is fine, since each use is
  // popped when it ends.
  if (std::find(b.templateStack.begin(), b.templateStack.end(), path) != b.templateStack.end())
    return R::Fail(where + ": template \"" + path + "\" contains itself");
  auto prefab = engine_.assets().Load<Prefab>(path);
  if (!prefab.ok()) return R::Fail(where + ", template: " + prefab.error());
  b.templateStack.push_back(path);
  // Every instance gets a fresh id map, so two copies of a template can use the same ids without a
  // clash, and ids inside are not visible to the outer file.
  b.idSpaces.push_back(std::make_unique<std::map<std::string, GameObject*>>());
  auto r = BuildObject(b, prefab.value()->file, *prefab.value()->doc, *b.idSpaces.back(), nullptr);
  // The result is held until after the pop, so the stack is restored on failure as well.
  b.templateStack.pop_back();
  (void)file;
  return r;
}

Result<GameObject*> SceneLoader::BuildObject(Build& b, const std::string& file, const Json& desc,
                                             std::map<std::string, GameObject*>& ids, GameObject* parent) {
  using R = Result<GameObject*>;
  const std::string where = DescribeObject(file, desc);
  if (!desc.is_object()) return R::Fail(file + ": an object must be a JSON object");
  for (auto it = desc.begin(); it != desc.end(); ++it)
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
      return R::Fail(where + ", " + it.key() + ": unknown field");

  GameObject* obj = nullptr;
  if (desc.contains("template")) {
    if (!desc["template"].is_string()) return R::Fail(where + ", template: expected a resource path");
    auto t = BuildFromTemplate(b, file, where, desc["template"].get<std::string>());
    if (!t.ok()) return t;
    obj = t.value();
  } else {
    obj = &engine_.NewDetachedObject("GameObject");
    // Only objects made here are listed; a template's root was already added by the nested
    // BuildObject, and a second entry would have it freed twice.
    b.created.push_back(obj);
  }
  if (parent) {
    // The links are written directly, without BeforeReparent and AfterReparent, as the tree is not
    // part of a scene yet.
    obj->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&obj->transform_);
  }

  // From here on the description's values overwrite those a template set. The id goes into the
  // outer file's map, so that file can refer to the instance's root.
  if (desc.contains("id")) {
    const std::string id = IdText(desc["id"]);
    if (id.empty()) return R::Fail(where + ", id: expected a text or an integer");
    if (ids.count(id)) return R::Fail(where + ", id: \"" + id + "\" is used twice");
    ids[id] = obj;
  }
  if (desc.contains("name")) {
    if (!desc["name"].is_string()) return R::Fail(where + ", name: expected a text");
    obj->name_ = desc["name"].get<std::string>();
  }
  if (desc.contains("tag")) {
    if (!desc["tag"].is_string()) return R::Fail(where + ", tag: expected a text");
    obj->tag_ = desc["tag"].get<std::string>();
  }
  if (desc.contains("layer")) {
    if (!desc["layer"].is_number_integer() || desc["layer"].get<int>() < 0 || desc["layer"].get<int>() > 31)
      return R::Fail(where + ", layer: expected an integer from 0 to 31");
    obj->layer_ = desc["layer"].get<int>();
  }
  if (desc.contains("active")) {
    if (!desc["active"].is_boolean()) return R::Fail(where + ", active: expected true or false");
    obj->activeSelf_ = desc["active"].get<bool>();
  }
  if (desc.contains("transform")) {
    const Json& t = desc["transform"];
    if (!t.is_object()) return R::Fail(where + ", transform: expected {\"position\", \"rotation\", \"scale\"}");
    FieldReadContext ctx;
    std::string e;
    for (auto it = t.begin(); it != t.end(); ++it) {
      if (it.key() == "position") {
        Vec3 p;
        if (!FieldCodec<Vec3>::Read(it.value(), p, ctx, e)) return R::Fail(where + ", transform.position: " + e);
        obj->transform_.localPosition_ = p;
      } else if (it.key() == "rotation") {
        if (!it.value().is_number()) return R::Fail(where + ", transform.rotation: expected a number (degrees)");
        obj->transform_.localRotation_ = it.value().get<float>();
      } else if (it.key() == "scale") {
        Vec3 s{1, 1, 1};
        if (!FieldCodec<Vec3>::Read(it.value(), s, ctx, e)) return R::Fail(where + ", transform.scale: " + e);
        // Vec3 fills a missing z with 0, which would flatten the object: [2, 3] must become (2, 3,
        // 1).
        if (it.value().size() == 2) s.z = 1;
        obj->transform_.localScale_ = s;
      } else {
        return R::Fail(where + ", transform." + it.key() + ": unknown field");
      }
    }
  }
  if (desc.contains("components")) {
    std::string e;
    if (!AddComponents(b, *obj, desc["components"], where, ids, desc.contains("template"), e)) return R::Fail(e);
  }
  // On a template instance these children are added after the template's own.
  if (desc.contains("children")) {
    if (!desc["children"].is_array()) return R::Fail(where + ", children: expected a list of objects");
    for (const auto& child : desc["children"]) {
      auto c = BuildObject(b, file, child, ids, obj);
      if (!c.ok()) return c;
    }
  }
  return R::Ok(obj);
}

// Makes or finds the component for each entry and queues its fields unread, because the objects
// they refer to may not exist yet.
bool SceneLoader::AddComponents(Build& b, GameObject& obj, const Json& list, const std::string& where,
                                std::map<std::string, GameObject*>& ids, bool mergeIntoExisting, std::string& error) {
  if (!list.is_array()) {
    error = where + ", components: expected a list";
    return false;
  }
  for (const auto& c : list) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      error = where + ", components: each component is {\"type\": \"<Type>\", fields...}";
      return false;
    }
    const std::string type = c["type"].get<std::string>();
    const TypeInfo* info = engine_.registry().Find(type);
    if (!info) {
      error = where + ", " + type + ": unknown component type";
      return false;
    }
    Component* target = nullptr;
    // Without a template, listing a type twice places two components. On an instance, the first
    // component of that exact type is changed, and a new one is added only when there is none.
    if (mergeIntoExisting) {
      // On a template instance, fields given for a type the template has change that component.
      for (const auto& existing : obj.components_)
        if (existing->typeName_ == type) {
          target = existing.get();
          break;
        }
    }
    if (!target) {
      if (!info->factory) {
        error = where + ", " + type + ": an abstract type cannot be placed";
        return false;
      }
      auto made = info->factory();
      made->gameObject_ = &obj;
      // Both the merge search above and ResolveFields find the component's type by this name.
      made->typeName_ = type;
      target = made.get();
      obj.components_.push_back(std::move(made));
    }
    // Override fields are queued after the template's own and read in that order, so they win.
    // They carry the outer file's ids, while the template's fields keep the template's.
    b.pending.push_back({target, &c, where + ", " + type + ".", &ids});
  }
  return true;
}

Status SceneLoader::ResolveFields(Build& b) {
  for (auto& p : b.pending) {
    const TypeInfo* info = engine_.registry().Find(p.component->typeName_);
    FieldReadContext ctx;
    ctx.assets = &engine_.assets();
    auto* ids = p.ids;
    ctx.resolve = [ids](const std::string& id) -> GameObject* {
      auto it = ids->find(id);
      return it == ids->end() ? nullptr : it->second;
    };
    std::string error;
    // "type" only selects the component and is not a field. Errors read like: level.json: object
    // "Door", Mover.speed: expected a number.
    if (!ReadFields(info->fields, static_cast<void*>(p.component), *p.fields, ctx, error, "", {"type"})) return Status::Fail(p.where + error);
  }
  return Status::Ok();
}

void SceneLoader::Discard(Build& b) {
  // Nothing was attached, so no hook ran: the objects are simply freed.
  for (GameObject* o : b.created) {
    // Cuts the links between objects first, so that none still points to another while they are
    // being freed.
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  engine_.FreeDetached(b.created);
}

}  // namespace orv
