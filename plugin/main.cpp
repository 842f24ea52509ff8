// protoc-gen-korvel: a protoc plugin that writes PHP message and enum classes for the korvel extension.
#include <google/protobuf/compiler/plugin.h>

#include "generator.h"

int main(int argc, char* argv[]) {
    korvel_plugin::generator gen;
    return google::protobuf::compiler::PluginMain(argc, argv, &gen);
}
