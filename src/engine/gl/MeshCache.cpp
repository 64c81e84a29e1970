/*
 * Turns unit meshes built on the CPU into vertex arrays with static buffers that can be drawn
 * instanced. A lookup that misses builds the geometry, uploads it and stores it under its shape
 * and segment count; a hit makes no OpenGL call. Uploading and destroying the cache both call
 * OpenGL, so the context must be current for each.
 */
#include "engine/gl/MeshCache.h"

#include "engine/gl/MeshData.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace Engine
{
namespace
{

constexpr GLuint FIRST_INSTANCE_ATTRIBUTE = 4;
constexpr GLuint LAST_INSTANCE_ATTRIBUTE = 10;

void* Offset(std::size_t bytes)
{
    return reinterpret_cast<void*>(bytes);
}

std::unique_ptr<GlMesh> Upload(const MeshData& data)
{
    auto mesh = std::make_unique<GlMesh>();
    glGenVertexArrays(1, &mesh->vertexArray);
    // Bound before the buffers, because the vertex array records the index buffer and the
    // attribute pointers set while it is bound.
    glBindVertexArray(mesh->vertexArray);
    glGenBuffers(1, &mesh->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh->indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    PointMeshAttributes();
    // The per-instance attributes point into the renderer's instance buffer at draw time.
    for (GLuint location = FIRST_INSTANCE_ATTRIBUTE; location <= LAST_INSTANCE_ATTRIBUTE; ++location)
    {
        // Enabled here but given no pointer, so a draw must first point all seven at instance
        // data; divisor 1 advances them once per instance.
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    // Unbound so that a later index buffer binding cannot replace the one recorded here.
    glBindVertexArray(0);
    mesh->indexCount = static_cast<int>(data.indices.size());
    mesh->vertexCount = static_cast<int>(data.vertices.size());
    return mesh;
}

} // namespace

void PointMeshAttributes()
{
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, stretch)));
}

MeshCache::~MeshCache()
{
    for (const auto& [key, mesh] : meshes)
    {
        glDeleteVertexArrays(1, &mesh->vertexArray);
        glDeleteBuffers(1, &mesh->vertexBuffer);
        glDeleteBuffers(1, &mesh->indexBuffer);
    }
}

const GlMesh& MeshCache::Get(const MeshLayout& layout)
{
    const std::pair key{layout.shape, layout.segments};
    auto it = meshes.find(key);
    if (it == meshes.end())
    {
        // The mesh is built before anything is inserted, so a throw from BuildUnitMesh leaves no
        // empty entry.
        it = meshes.emplace(key, Upload(BuildUnitMesh(layout.shape, layout.segments))).first;
        it->second->shape = layout.shape;
        it->second->segments = layout.segments;
    }
    // The reference stays valid while the cache lives: entries are never erased.
    return *it->second;
}

} // namespace Engine
