/*
 * Looks up a configuration object's value by key.
 */
#include "tools/contentc/levels/ContentObject.h"

namespace ContentLevels
{

// A linear scan where the first match wins; the pointer lasts while properties is unchanged.
const ContentValue* ContentObject::Find(const std::string& key) const
{
    for (const ContentProperty& property : properties)
    {
        if (property.key == key)
        {
            return &property.value;
        }
    }
    return nullptr;
}

} // namespace ContentLevels
