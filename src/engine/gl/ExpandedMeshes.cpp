/*
 * Draws many copies of a small mesh with one plain indexed call instead of an instanced one. A
 * frame runs Begin, then Add for each batch, then one Upload, then Draw with the offsets Add
 * returned. The repeated mesh geometry is kept per mesh and rebuilt only when a batch needs more
 * copies, while the per-vertex instance data is sent anew through one shared stream buffer. An
 * OpenGL context must be current from construction to destruction, except for Suits, Begin and
 * Add, which make no GL calls.
 */
#include "engine/gl/ExpandedMeshes.h"

#include "engine/gl/MeshData.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Engine
{
namespace
{

constexpr GLuint FIRST_INSTANCE_ATTRIBUTE = 4;
// InstanceData is handed to the shader as consecutive Vec4 attributes, so its size must be a whole
// multiple of Vec4; the division would drop a remainder.
constexpr GLuint INSTANCE_VEC4S = sizeof(InstanceData) / sizeof(Vec4);
constexpr std::size_t MOST_INDEXED_VERTICES = std::numeric_limits<std::uint16_t>::max();

// With a buffer bound, OpenGL reads the pointer argument of an attribute as a byte offset into it.
void* Offset(std::size_t bytes)
{
    return reinterpret_cast<void*>(bytes);
}

} // namespace

ExpandedMeshes::ExpandedMeshes()
{
    glGenBuffers(1, &streamBuffer);
}

ExpandedMeshes::~ExpandedMeshes()
{
    for (const auto& [mesh, copies] : meshes)
    {
        glDeleteVertexArrays(1, &copies.vertexArray);
        glDeleteBuffers(1, &copies.vertexBuffer);
        glDeleteBuffers(1, &copies.indexBuffer);
    }
    glDeleteBuffers(1, &streamBuffer);
}

bool ExpandedMeshes::Suits(const GlMesh& mesh, std::size_t instances)
{
    return mesh.vertexCount <= MOST_VERTICES && instances >= 2 &&
           instances * static_cast<std::size_t>(mesh.vertexCount) <= MOST_INDEXED_VERTICES;
}

std::size_t ExpandedMeshes::Add(const Batch& batch)
{
    // Taken before the inserts, so it marks this batch's first element. After 10 instances of a
    // 7-vertex mesh, the next batch starts at 70 * sizeof(InstanceData).
    const std::size_t offset = stream.size() * sizeof(InstanceData);
    const auto vertices = static_cast<std::size_t>(batch.mesh->vertexCount);
    for (const InstanceData& instance : batch.instances)
    {
        stream.insert(stream.end(), vertices, instance);
    }
    return offset;
}

void ExpandedMeshes::Upload()
{
    if (stream.empty())
    {
        return;
    }
    const std::size_t bytes = stream.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    // The capacity only grows, so the buffer keeps its largest size when a later frame needs less.
    streamCapacity = std::max(bytes, streamCapacity);
    // Orphaned each frame, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), stream.data());
}

ExpandedMeshes::Copies& ExpandedMeshes::CopiesOf(const GlMesh& mesh, std::size_t count)
{
    // Keyed by address, so a mesh must stay where it is, with the same shape and segments, for its
    // cached copies to remain right.
    Copies& copies = meshes[&mesh];
    if (copies.copies >= count)
    {
        return copies;
    }
    // Grown by doubling up to what 16-bit indices reach, so a growing field rebuilds it a few times only.
    const std::size_t most = MOST_INDEXED_VERTICES / static_cast<std::size_t>(mesh.vertexCount);
    // For 7 vertices the limit is 65535 / 7 = 9362 copies. Going from 80 copies to a request for
    // 100 builds 160. The limit also caps count, so callers must check Suits first.
    copies.copies = std::min(most, std::max(count, 2 * copies.copies));
    const MeshData unit = BuildUnitMesh(mesh.shape, mesh.segments);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    vertices.reserve(copies.copies * unit.vertices.size());
    indices.reserve(copies.copies * unit.indices.size());
    for (std::size_t k = 0; k < copies.copies; ++k)
    {
        // Shifts the indices to this copy's own vertices: with 7 vertices, copy 2 starts at 14 and
        // its index 3 becomes 17.
        const auto first = static_cast<std::uint16_t>(k * unit.vertices.size());
        vertices.insert(vertices.end(), unit.vertices.begin(), unit.vertices.end());
        for (const std::uint16_t index : unit.indices)
        {
            indices.push_back(static_cast<std::uint16_t>(first + index));
        }
    }
    if (copies.vertexArray == 0)
    {
        glGenVertexArrays(1, &copies.vertexArray);
        glGenBuffers(1, &copies.vertexBuffer);
        glGenBuffers(1, &copies.indexBuffer);
    }
    // Bound before the index buffer, because the vertex array records the element buffer binding.
    glBindVertexArray(copies.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, copies.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copies.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    PointMeshAttributes();
    // The instance attributes are read per vertex here: each vertex carries its instance's data.
    for (GLuint k = 0; k < INSTANCE_VEC4S; ++k)
    {
        glEnableVertexAttribArray(FIRST_INSTANCE_ATTRIBUTE + k);
        glVertexAttribDivisor(FIRST_INSTANCE_ATTRIBUTE + k, 0);
    }
    return copies;
}

void ExpandedMeshes::Draw(const GlMesh& mesh, std::size_t count, std::size_t offset)
{
    const Copies& copies = CopiesOf(mesh, count);
    glBindVertexArray(copies.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // Pointed anew for each draw, since the batch's place in the stream changes. Moving the start
    // here lets the indices count from 0 in every batch, so the 16-bit limit applies per batch and
    // not to the whole stream.
    for (GLuint k = 0; k < INSTANCE_VEC4S; ++k)
    {
        glVertexAttribPointer(FIRST_INSTANCE_ATTRIBUTE + k, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offset + k * sizeof(Vec4)));
    }
    // The copies lie one after another in the index buffer, so the first count * indexCount
    // indices are exactly count copies, even when more were built.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count) * mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

} // namespace Engine
