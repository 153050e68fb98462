/*
 * Binds one typed value of a reflected class to the untyped PropertyDescriptor interface through
 * plain function pointers. Get, Set and SetLoaded first check the object with ReflectedCast and do
 * nothing when it is not of Class; otherwise they cast the void pointer to T. The Make helpers
 * build descriptors from member pointers given as template arguments. They wrap those pointers in
 * captureless lambdas, which convert to the function pointers the constructor takes.
 */
#pragma once

#include "Reflection/MemberTraits.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/ReflectedObject.h"

// A scalar property of class Class holding a T, bound through a getter, a
// setter and a load setter (often the same function as the setter).
template <class Class, class T> class ScalarProperty final : public ScalarPropertyDescriptor
{
public:
    using Getter = T (*)(const Class&);
    using Setter = void (*)(Class&, const T&);

    // A null loadSetter falls back to setter, so SetLoaded always has a function to call;
    // MakeFieldProperty passes none and relies on this.
    ScalarProperty(uint64_t name, Getter getter, Setter setter, Setter loadSetter = nullptr)
        : ScalarPropertyDescriptor(name), m_getter(getter), m_setter(setter),
          m_loadSetter(loadSetter != nullptr ? loadSetter : setter)
    {
    }

    ValueType GetValueType() const override { return ValueTypeOf<T>(); }

    void Get(const ReflectedObject* object, void* out) const override
    {
        // On a class mismatch out is left unwritten; out must point to a T, the C++ type of
        // ValueTypeOf<T>().
        if (const Class* owner = ReflectedCast<Class>(object))
            *static_cast<T*>(out) = m_getter(*owner);
    }

    void Set(ReflectedObject* object, const void* value) const override
    {
        if (Class* owner = ReflectedCast<Class>(object))
            m_setter(*owner, *static_cast<const T*>(value));
    }

    void SetLoaded(ReflectedObject* object, const void* value) const override
    {
        if (Class* owner = ReflectedCast<Class>(object))
            m_loadSetter(*owner, *static_cast<const T*>(value));
    }

    T GetValue(const Class& object) const { return m_getter(object); }
    void SetValue(Class& object, const T& value) const { m_setter(object, value); }

private:
    Getter m_getter;
    Setter m_setter;
    Setter m_loadSetter;
};

// A scalar property bound to a class's member functions:
//   MakeScalarProperty<&Rules::GetIncome, &Rules::SetIncome>(name)
template <auto GetterFunction, auto SetterFunction, auto LoadSetterFunction = SetterFunction>
ScalarPropertyDescriptor* MakeScalarProperty(uint64_t name)
{
    using Class = typename MemberGetterTraits<decltype(GetterFunction)>::Class;
    using T = typename MemberGetterTraits<decltype(GetterFunction)>::Value;
    // The descriptor is returned as a raw heap pointer; once given to TypeDescriptor::AddProperty,
    // the type deletes it in its destructor.
    return new ScalarProperty<Class, T>(
        name, [](const Class& o) -> T { return (o.*GetterFunction)(); },
        [](Class& o, const T& v) { (o.*SetterFunction)(v); },
        [](Class& o, const T& v) { (o.*LoadSetterFunction)(v); });
}

// A scalar property read and written straight through a data member:
//   MakeFieldProperty<&Rules::m_income>(name)
template <auto Field> ScalarPropertyDescriptor* MakeFieldProperty(uint64_t name)
{
    using Class = typename MemberFieldTraits<decltype(Field)>::Class;
    using T = typename MemberFieldTraits<decltype(Field)>::Value;
    return new ScalarProperty<Class, T>(
        name, [](const Class& o) -> T { return o.*Field; }, [](Class& o, const T& v) { o.*Field = v; });
}
