// The code generator behind protoc-gen-korvel: one PHP class per message and enum, and one registration
// class per file that declares extensions.
#ifndef KORVEL_PLUGIN_GENERATOR_H
#define KORVEL_PLUGIN_GENERATOR_H

#include <string>
#include <vector>

#include <google/protobuf/compiler/code_generator.h>

namespace korvel_plugin {

class generator : public google::protobuf::compiler::CodeGenerator {
public:
    bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                  google::protobuf::compiler::GeneratorContext* context, std::string* error) const override;

    // Checks all files of one run together (class-name collisions across files), then generates each.
    bool GenerateAll(const std::vector<const google::protobuf::FileDescriptor*>& files,
                     const std::string& parameter, google::protobuf::compiler::GeneratorContext* context,
                     std::string* error) const override;

    uint64_t GetSupportedFeatures() const override { return FEATURE_PROTO3_OPTIONAL; }
};

}  // namespace korvel_plugin

#endif
