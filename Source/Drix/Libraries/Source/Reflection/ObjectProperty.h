#pragma once

#include "Reflection/MemberTraits.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/ReflectedObject.h"

// A reference from an object of class Class to an object of class Target,
// bound through a getter, a setter and a load setter. The untyped setters
// store null for a target that is neither a Target nor derived from one; an
// owner that is not of class Class is left alone.
template <class Class, class Target> class ObjectProperty final : public ObjectPropertyDescriptor
{
public:
    using Getter = Target* (*)(const Class&);
    using Setter = void (*)(Class&, Target*);

    ObjectProperty(uint64_t name, Getter getter, Setter setter, Setter loadSetter = nullptr)
        : ObjectPropertyDescriptor(name), m_getter(getter), m_setter(setter),
          m_loadSetter(loadSetter != nullptr ? loadSetter : setter)
    {
    }

    ReflectedObject* Get(const ReflectedObject* owner) const override
    {
        const Class* typed = ReflectedCast<Class>(owner);
        return typed != nullptr ? m_getter(*typed) : nullptr;
    }

    void Set(ReflectedObject* owner, ReflectedObject* target) const override
    {
        if (Class* typed = ReflectedCast<Class>(owner))
            m_setter(*typed, ReflectedCast<Target>(target));
    }

    void SetLoaded(ReflectedObject* owner, ReflectedObject* target) const override
    {
        if (Class* typed = ReflectedCast<Class>(owner))
            m_loadSetter(*typed, ReflectedCast<Target>(target));
    }

    const char* TargetTypeName() const override { return Target::StaticType()->GetName(); }

    Target* GetTarget(const Class& owner) const { return m_getter(owner); }
    void SetTarget(Class& owner, Target* target) const { m_setter(owner, target); }
    void SetTargetLoaded(Class& owner, Target* target) const { m_loadSetter(owner, target); }

private:
    Getter m_getter;
    Setter m_setter;
    Setter m_loadSetter;
};

// A reference held in a Target* data member: MakeObjectFieldProperty<&Emitter::m_curve>(name)
template <auto Field> ObjectPropertyDescriptor* MakeObjectFieldProperty(uint64_t name)
{
    using Class = typename MemberFieldTraits<decltype(Field)>::Class;
    using Target = std::remove_pointer_t<typename MemberFieldTraits<decltype(Field)>::Value>;
    return new ObjectProperty<Class, Target>(
        name, [](const Class& o) -> Target* { return o.*Field; }, [](Class& o, Target* t) { o.*Field = t; });
}
