#pragma once

// The factory of shader-parameter values that every scene receives when it is
// created. The render subsystem defines what it makes; until then scenes get
// NullShaderParameterValueFactory.
class ShaderParameterValueFactory
{
public:
    virtual ~ShaderParameterValueFactory() = default;
};

class NullShaderParameterValueFactory : public ShaderParameterValueFactory
{
};
