#pragma once

#include "Core/String.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Reflection/ReflectedObject.h"

// A small class tree for the reflection tests:
//   Animal ("test_animal": legs, name) <- Dog ("test_dog": speed, legs again)
//   <- Puppy ("test_puppy", no keys of its own); Stone ("test_stone") apart.
class Animal : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(Animal)

public:
    int32_t legs = 4;
    String name;
};

class Dog : public Animal
{
    DRIX_REFLECTED_TYPE(Dog)

public:
    float speed = 0.0f;
    int32_t dogLegs = 0;
    Animal* friendAnimal = nullptr;
};

class Puppy : public Dog
{
    DRIX_REFLECTED_TYPE(Puppy)
};

class Stone : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(Stone)
};

inline uint64_t Key(const char* text)
{
    return MakeStringId(text).GetValue();
}

// Registers the keys of the classes above once per process.
void RegisterTestTypes();
